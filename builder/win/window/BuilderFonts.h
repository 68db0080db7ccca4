// BuilderFonts.h — the window's Tahoma 8 pt family: plain, bold, underlined, and the larger titles.
#pragma once

#include "common/win/GdiObjects.h"

namespace zi {

struct BuilderFonts {
  BuilderFonts();

  FontHandle Normal;
  FontHandle Bold;
  FontHandle NormalUnderlined;
  FontHandle BoldUnderlined;
  FontHandle Heading;  // the pages' headings
  FontHandle Title;    // the header band's title

  HFONT Label(bool bold, bool underlined) const;
};

}  // namespace zi
