// BuilderFonts.h — the window's Tahoma 8 pt family at a DPI: plain, bold, underlined, and the larger titles.
#pragma once

#include <utility>
#include <vector>

#include "common/win/GdiObjects.h"

namespace zi {

struct BuilderFonts {
  explicit BuilderFonts(int dpi);

  FontHandle Normal;
  FontHandle Bold;
  FontHandle NormalUnderlined;
  FontHandle BoldUnderlined;
  FontHandle Heading;  // the pages' headings
  FontHandle Title;    // the header band's title

  HFONT Label(bool bold, bool underlined) const;
  // Each font of this family beside its counterpart in another.
  std::vector<std::pair<HFONT, HFONT>> PairedWith(const BuilderFonts& other) const;
};

}  // namespace zi
