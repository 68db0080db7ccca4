// WizardPictures.h — the two pictures stored with the installer window, drawn in code.
#pragma once

#include "common/win/GdiObjects.h"
#include "common/win/WindowTheme.h"

namespace zi {

// The 107 x 180 side picture at the window's lower left, those sizes being at 96 DPI.
BitmapHandle DrawSidePicture(int dpi, const PictureInk& ink);
// The 128 x 128 default logo, shown when the bundle has no logo.
BitmapHandle DrawDefaultLogo(int dpi, const PictureInk& ink);

}  // namespace zi
