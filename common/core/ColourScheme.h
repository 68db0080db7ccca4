// ColourScheme.h — which palette the windows draw in, and each palette's colour for every part they paint.
#pragma once

#include <cstdint>
#include <optional>

namespace zi {

enum class Palette { Light, Dark, HighContrast };

// The user's choices as the system reports them; empty where the system keeps no such setting.
struct ThemeSettings {
  std::optional<bool> HighContrast = {};          // as the system answers for it, where it keeps it
  std::optional<bool> HighContrastRecorded = {};  // as the user profile records it
  std::optional<bool> AppsUseLightTheme = {};     // empty before the app theme existed: light
};

// High contrast wins over the app theme; the recorded setting counts only where the system keeps none.
Palette ChoosePalette(const ThemeSettings& settings);

// What the windows paint: a page (the wizard's, the builder's header band) with its text, the dialog face with
// its text, the boxes and lists with theirs, and the location page's verdict.
enum class ColourRole { Page, PageText, Face, FaceText, Field, FieldText, Good, Bad };
inline constexpr int kColourRoleCount = 8;

// The system's colour indexes, numbered as GetSysColor numbers them.
enum class SystemColour : std::uint8_t {
  Window = 5,
  WindowText = 8,
  Highlight = 13,
  ButtonFace = 15,
  GrayText = 17,
  ButtonText = 18,
};

// A fixed colour (red, green and blue) or one of the system's.
struct Colour {
  std::optional<SystemColour> System = {};
  std::uint8_t Red = 0, Green = 0, Blue = 0;
  bool operator==(const Colour&) const = default;
};

Colour ColourOf(Palette palette, ColourRole role);

// Whether text its author coloured (the licence) keeps its colours: only in light, on the white they were chosen
// for; otherwise it takes the box's text colour, which is sure to stand out from the box.
bool KeepsAuthorsColours(Palette palette);

}  // namespace zi
