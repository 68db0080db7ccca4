// BuilderFonts.cpp — a Tahoma font for each weight and underline the window uses.
#include "builder/win/window/BuilderFonts.h"

namespace zi {
namespace {

// Tahoma 8 pt is 11 pixels high at the usual 96 dots per inch.
constexpr int kEightPoint = 11;

FontHandle Tahoma(int pixels, int weight, bool underlined) { return MakeFont(L"Tahoma", pixels, weight, underlined); }

}  // namespace

BuilderFonts::BuilderFonts()
    : Normal(Tahoma(kEightPoint, FW_NORMAL, false)),
      Bold(Tahoma(kEightPoint, FW_BOLD, false)),
      NormalUnderlined(Tahoma(kEightPoint, FW_NORMAL, true)),
      BoldUnderlined(Tahoma(kEightPoint, FW_BOLD, true)),
      Heading(Tahoma(15, FW_BOLD, false)),
      Title(Tahoma(19, FW_BOLD, false)) {}

HFONT BuilderFonts::Label(bool bold, bool underlined) const {
  if (bold) return (underlined ? BoldUnderlined : Bold).get();
  return (underlined ? NormalUnderlined : Normal).get();
}

}  // namespace zi
