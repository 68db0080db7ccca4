// BuilderFonts.cpp — a Tahoma font for each weight and underline the window uses.
#include "builder/win/window/BuilderFonts.h"

#include "common/core/DpiLayout.h"

namespace zi {
namespace {

// Tahoma 8 pt is 11 pixels high at the usual 96 dots per inch.
constexpr int kEightPoint = 11;

FontHandle Tahoma(int pixels, int weight, bool underlined) { return MakeFont(L"Tahoma", pixels, weight, underlined); }

}  // namespace

BuilderFonts::BuilderFonts(int dpi)
    : Normal(Tahoma(Scaled(kEightPoint, dpi), FW_NORMAL, false)),
      Bold(Tahoma(Scaled(kEightPoint, dpi), FW_BOLD, false)),
      NormalUnderlined(Tahoma(Scaled(kEightPoint, dpi), FW_NORMAL, true)),
      BoldUnderlined(Tahoma(Scaled(kEightPoint, dpi), FW_BOLD, true)),
      Heading(Tahoma(Scaled(15, dpi), FW_BOLD, false)),
      Title(Tahoma(Scaled(19, dpi), FW_BOLD, false)) {}

HFONT BuilderFonts::Label(bool bold, bool underlined) const {
  if (bold) return (underlined ? BoldUnderlined : Bold).get();
  return (underlined ? NormalUnderlined : Normal).get();
}

std::vector<std::pair<HFONT, HFONT>> BuilderFonts::PairedWith(const BuilderFonts& other) const {
  return {{Normal.get(), other.Normal.get()},
          {Bold.get(), other.Bold.get()},
          {NormalUnderlined.get(), other.NormalUnderlined.get()},
          {BoldUnderlined.get(), other.BoldUnderlined.get()},
          {Heading.get(), other.Heading.get()},
          {Title.get(), other.Title.get()}};
}

}  // namespace zi
