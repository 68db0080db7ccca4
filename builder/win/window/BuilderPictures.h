// BuilderPictures.h — every picture of the builder's window, drawn in code.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "common/win/GdiObjects.h"
#include "common/win/WindowTheme.h"

namespace zi {

enum class Picture {
  ProgramIcon,
  BlankPage,
  FolderArrow,
  Floppy,
  GreenShield,
  GlobeComputer,
  GreyCross,
  OrangeShield,
  RedSign,
  WarningTriangle,
  InfoSign,
  GreyDisc,
  Squares,
  DetailsForm,
  OpenFolder,
  SettingsPanel,
  Desktop,
  ProgramGroup,
  LinkedFiles
};

BitmapHandle DrawPicture(Picture picture, int size, const PictureInk& ink);

// Seven square images (16 pixels at 96 DPI); the report and the status bar use them by index.
struct ImageListDeleter {
  void operator()(HIMAGELIST list) const { ImageList_Destroy(list); }
};
using ImageListHandle = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, ImageListDeleter>;
ImageListHandle MakeIndicatorImages(int size, const PictureInk& ink);

}  // namespace zi
