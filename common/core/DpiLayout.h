// DpiLayout.h — sizes designed at 96 dots per inch, scaled to a screen's, and widened to the text they hold.
#pragma once

#include <algorithm>

namespace zi {

inline constexpr int kDesignDpi = 96;

// A length designed at 96 DPI, at dpi: the nearest whole pixel, halves away from zero.
constexpr int Scaled(int designed, int dpi) {
  const long long product = static_cast<long long>(designed) * dpi;
  const long long half = kDesignDpi / 2;
  return static_cast<int>(product >= 0 ? (product + half) / kDesignDpi : -((-product + half) / kDesignDpi));
}

struct Box {
  int X = 0, Y = 0, Width = 0, Height = 0;
  constexpr int Right() const { return X + Width; }
  constexpr bool operator==(const Box&) const = default;
};

// Edges are scaled, not sizes, so that boxes that touch at 96 DPI still touch.
constexpr Box Scaled(const Box& designed, int dpi) {
  const int x = Scaled(designed.X, dpi), y = Scaled(designed.Y, dpi);
  return {x, y, Scaled(designed.X + designed.Width, dpi) - x, Scaled(designed.Y + designed.Height, dpi) - y};
}

// What a control draws around its text, in pixels at the current DPI.
struct TextChrome {
  int Horizontal = 0;  // left and right together: a button's edges, a check box's box and gap
  int Vertical = 0;
};

// The width a control needs for one line of text measured at width pixels: never less than designed.
constexpr int WidthForText(int designed, int measured, const TextChrome& chrome) {
  return std::max(designed, measured + chrome.Horizontal);
}

// A box that follows another on its row starts where designed, or after the other with the same gap.
constexpr int FollowingX(int designedX, int previousRight, int gap) { return std::max(designedX, previousRight + gap); }

// True when text measured at width × height pixels shows whole in a control of that inside.
constexpr bool TextFits(int measuredWidth, int measuredHeight, int insideWidth, int insideHeight) {
  return measuredWidth <= insideWidth && measuredHeight <= insideHeight;
}

}  // namespace zi
