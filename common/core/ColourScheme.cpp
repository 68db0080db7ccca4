// ColourScheme.cpp — the palettes as one table: light as the windows always looked, dark, and high contrast in
// the system's colours only.
#include "common/core/ColourScheme.h"

#include <array>

namespace zi {
namespace {

constexpr Colour Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {std::nullopt, r, g, b}; }
constexpr Colour Sys(SystemColour index) { return {index, 0, 0, 0}; }

struct RoleColours {
  Colour Light, Dark, HighContrast;
};

// In high contrast the verdict is said by its words alone: the user's scheme has no colour for good or bad.
constexpr std::array<RoleColours, kColourRoleCount> kRoles = {{
    {Rgb(255, 255, 255), Rgb(32, 32, 32), Sys(SystemColour::Window)},                    // Page
    {Rgb(0, 0, 0), Rgb(240, 240, 240), Sys(SystemColour::WindowText)},                   // PageText
    {Sys(SystemColour::ButtonFace), Rgb(43, 43, 43), Sys(SystemColour::ButtonFace)},     // Face
    {Sys(SystemColour::ButtonText), Rgb(230, 230, 230), Sys(SystemColour::ButtonText)},  // FaceText
    {Sys(SystemColour::Window), Rgb(25, 25, 25), Sys(SystemColour::Window)},             // Field
    {Sys(SystemColour::WindowText), Rgb(240, 240, 240), Sys(SystemColour::WindowText)},  // FieldText
    {Rgb(0, 128, 0), Rgb(110, 210, 110), Sys(SystemColour::WindowText)},                 // Good
    {Rgb(255, 0, 0), Rgb(255, 120, 120), Sys(SystemColour::WindowText)},                 // Bad
}};

}  // namespace

Palette ChoosePalette(const ThemeSettings& settings) {
  const bool highContrast = settings.HighContrast.value_or(settings.HighContrastRecorded.value_or(false));
  if (highContrast) return Palette::HighContrast;
  return settings.AppsUseLightTheme.value_or(true) ? Palette::Light : Palette::Dark;
}

bool KeepsAuthorsColours(Palette palette) { return palette == Palette::Light; }

Colour ColourOf(Palette palette, ColourRole role) {
  const RoleColours& colours = kRoles[static_cast<size_t>(role)];
  switch (palette) {
    case Palette::Light:
      return colours.Light;
    case Palette::Dark:
      return colours.Dark;
    case Palette::HighContrast:
      return colours.HighContrast;
  }
  return colours.Light;
}

}  // namespace zi
