// CommandFace.h — how one command of the General Options column is drawn on its button: the picture, the title and
// the subtitle below it, and the focus rectangle around them; and which of them a point is on.
#pragma once

#include <windows.h>

#include <optional>

#include "builder/core/GeneralOptions.h"
#include "builder/win/window/BuilderFonts.h"
#include "common/win/WindowTheme.h"

namespace zi {

// The command's button at 96 DPI, relative to its first line's top.
inline constexpr int kCommandLeft = 10, kCommandAbove = 2, kCommandWidth = 174, kCommandHeight = 48;

struct CommandLook {
  HBITMAP Picture = nullptr;
  bool Underlined = false;
};

void DrawCommand(const DRAWITEMSTRUCT& item, const GeneralCommandTexts& texts, const CommandLook& look,
                 const BuilderFonts& fonts, const WindowTheme& theme, int dpi);

// The element of the command under a point of its button, in the button's pixels; none between them.
std::optional<CommandElement> ElementAt(POINT point, int dpi);

}  // namespace zi
