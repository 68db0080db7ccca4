// ColourSchemeTests.cpp — the palette the user's settings choose, and that each palette stays readable: high
// contrast only in the system's colours, dark with text that stands out from its background.
#include <gtest/gtest.h>

#include <cmath>

#include "common/core/ColourScheme.h"

namespace zi {
namespace {

constexpr std::optional<bool> kUnknown = std::nullopt;

TEST(ColourScheme, TheUsersSettingsChooseThePalette) {
  struct Case {
    ThemeSettings Settings;
    Palette Expected;
  };
  const Case cases[] = {
      {{kUnknown, kUnknown, kUnknown}, Palette::Light},  // an older system: no app theme, no high contrast kept
      {{false, kUnknown, true}, Palette::Light},
      {{false, kUnknown, false}, Palette::Dark},
      {{true, kUnknown, true}, Palette::HighContrast},
      {{true, kUnknown, false}, Palette::HighContrast},  // high contrast wins over the dark app theme
      {{false, true, false}, Palette::Dark},             // the system's own answer wins over the record
      {{kUnknown, true, true}, Palette::HighContrast},   // a system that keeps no high contrast: the record
      {{kUnknown, false, false}, Palette::Dark},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChoosePalette(c.Settings), c.Expected)
        << c.Settings.HighContrast.value_or(-1) << c.Settings.HighContrastRecorded.value_or(-1)
        << c.Settings.AppsUseLightTheme.value_or(-1);
  }
}

constexpr ColourRole kAllRoles[] = {ColourRole::Page,  ColourRole::PageText,  ColourRole::Face, ColourRole::FaceText,
                                    ColourRole::Field, ColourRole::FieldText, ColourRole::Good, ColourRole::Bad};

TEST(ColourScheme, HighContrastPaintsOnlyInTheSystemsColours) {
  for (const ColourRole role : kAllRoles) {
    EXPECT_TRUE(ColourOf(Palette::HighContrast, role).System.has_value()) << static_cast<int>(role);
  }
  // Text in the text colour of the background it stands on.
  EXPECT_EQ(ColourOf(Palette::HighContrast, ColourRole::PageText).System, SystemColour::WindowText);
  EXPECT_EQ(ColourOf(Palette::HighContrast, ColourRole::FaceText).System, SystemColour::ButtonText);
  EXPECT_EQ(ColourOf(Palette::HighContrast, ColourRole::Bad).System, SystemColour::WindowText);
}

double Luminance(const Colour& c) {
  auto channel = [](std::uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.Red) + 0.7152 * channel(c.Green) + 0.0722 * channel(c.Blue);
}

double Contrast(const Colour& a, const Colour& b) {
  const double x = Luminance(a), y = Luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TEST(ColourScheme, DarkTextStandsOutFromItsBackgroundAndTheVerdictsDiffer) {
  struct Pair {
    ColourRole Text, Background;
  };
  const Pair pairs[] = {{ColourRole::PageText, ColourRole::Page},
                        {ColourRole::FaceText, ColourRole::Face},
                        {ColourRole::FieldText, ColourRole::Field},
                        {ColourRole::Good, ColourRole::Page},
                        {ColourRole::Bad, ColourRole::Page}};
  for (const Pair& p : pairs) {
    const Colour text = ColourOf(Palette::Dark, p.Text), background = ColourOf(Palette::Dark, p.Background);
    ASSERT_FALSE(text.System || background.System) << "dark is our own palette";
    EXPECT_LT(Luminance(background), 0.05) << static_cast<int>(p.Background);
    EXPECT_GE(Contrast(text, background), 4.5) << static_cast<int>(p.Text);  // WCAG AA for normal text
  }
  for (const Palette palette : {Palette::Light, Palette::Dark}) {
    EXPECT_NE(ColourOf(palette, ColourRole::Good), ColourOf(palette, ColourRole::Bad));
  }
  // An author's black licence text would vanish on the dark box, and any fixed colour breaks high contrast.
  EXPECT_TRUE(KeepsAuthorsColours(Palette::Light));
  EXPECT_FALSE(KeepsAuthorsColours(Palette::Dark));
  EXPECT_FALSE(KeepsAuthorsColours(Palette::HighContrast));
}

}  // namespace
}  // namespace zi
