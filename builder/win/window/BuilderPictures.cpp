// BuilderPictures.cpp — pages, shields, signs, a floppy disk and the rest, as shapes in the design square.
#include "builder/win/window/BuilderPictures.h"

#include <array>

#include "builder/win/window/PictureCanvas.h"

namespace zi {
namespace {

// Draws the window's pictures from plain shapes laid out in a square of 64 units. DrawPicture uses
// the Picture value as an index into kPainters, runs that painter on a canvas of the wanted size
// and takes the finished bitmap from it. The helpers before the table hold shapes that several
// painters share, and later shapes cover earlier ones, so the order of calls inside a painter
// matters. MakeIndicatorImages draws seven of the pictures on a background of the mask colour from
// MaskFor, which the image list then turns transparent.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(70, 70, 70);
constexpr COLORREF kBlue = RGB(40, 110, 200);
constexpr COLORREF kGreen = RGB(40, 160, 70);
constexpr COLORREF kRed = RGB(210, 40, 40);
constexpr COLORREF kOrange = RGB(240, 140, 20);
constexpr COLORREF kYellow = RGB(250, 200, 40);
constexpr COLORREF kFolder = RGB(240, 190, 80);
constexpr COLORREF kGrey = RGB(150, 150, 150);

// The second polygon is the folded corner, laid over the notch that the first leaves at the top
// right. With lines set, five rules follow, at y = 24, 31, 38, 45 and 52.
void Page(PictureCanvas& c, bool lines) {
  c.Polygon({{14, 4}, {40, 4}, {52, 16}, {52, 60}, {14, 60}}, kWhite, kInk);
  c.Polygon({{40, 4}, {40, 16}, {52, 16}}, RGB(220, 220, 220), kInk);
  if (!lines) return;
  for (int y = 24; y <= 52; y += 7) c.Line({{20, y}, {46, y}}, kBlue, 2);
}

void Shield(PictureCanvas& c, COLORREF colour) {
  c.Polygon({{32, 3}, {56, 12}, {54, 36}, {32, 61}, {10, 36}, {8, 12}}, colour, RGB(60, 60, 60));
}

void Tick(PictureCanvas& c) { c.Line({{20, 32}, {29, 42}, {45, 22}}, kWhite, 7); }
// The far ends mirror the near ones about the square's centre: an inset of 20 gives strokes from
// (20, 20) to (44, 44) and from (44, 20) to (20, 44). A larger inset makes a smaller cross.
void Cross(PictureCanvas& c, int inset, int width) {
  c.Line({{inset, inset}, {64 - inset, 64 - inset}}, kWhite, width);
  c.Line({{64 - inset, inset}, {inset, 64 - inset}}, kWhite, width);
}

// The back with its tab comes first, then the slanted front that hides its lower part.
void Folder(PictureCanvas& c) {
  c.Polygon({{4, 14}, {24, 14}, {30, 20}, {58, 20}, {58, 56}, {4, 56}}, RGB(220, 160, 50), kInk);
  c.Polygon({{4, 56}, {12, 28}, {62, 28}, {58, 56}}, kFolder, kInk);
}

// The whole figure is 40 units high and moves with top, so 24 is the largest value that keeps the
// foot inside the square.
void Monitor(PictureCanvas& c, int top) {
  c.Rect(8, top, 56, top + 30, RGB(60, 60, 60), kInk);
  c.Rect(11, top + 3, 53, top + 27, RGB(80, 150, 230), kNoOutline);
  c.Rect(28, top + 30, 36, top + 36, kGrey, kNoOutline);
  c.Rect(18, top + 36, 46, top + 40, kGrey, kInk);
}

using Painter = void (*)(PictureCanvas&);

// Indexed by Picture, so the painters must stand in the order of its enumerators; a swap here
// shows the wrong picture without any compile error. A new picture needs its enumerator, its
// painter in the same position and a larger array size: with too few painters the last entries
// would be null pointers. The lambdas capture nothing, which lets them convert to plain function
// pointers.
constexpr std::array<Painter, 19> kPainters = {
    // ProgramIcon: a box with an arrow going in.
    [](PictureCanvas& c) {
      c.Polygon({{6, 26}, {32, 14}, {58, 26}, {32, 38}}, RGB(250, 210, 130), kInk);
      c.Polygon({{6, 26}, {32, 38}, {32, 62}, {6, 50}}, RGB(210, 160, 80), kInk);
      c.Polygon({{32, 38}, {58, 26}, {58, 50}, {32, 62}}, RGB(180, 130, 60), kInk);
      c.Polygon({{26, 0}, {38, 0}, {38, 14}, {46, 14}, {32, 28}, {18, 14}, {26, 14}}, kBlue, kInk);
    },
    [](PictureCanvas& c) { Page(c, false); },
    // FolderArrow: a folder with a blue arrow leaving it.
    [](PictureCanvas& c) {
      Folder(c);
      c.Polygon({{30, 40}, {30, 24}, {22, 24}, {40, 6}, {58, 24}, {50, 24}, {50, 40}}, kBlue, kInk);
    },
    // Floppy: body, shutter and label.
    [](PictureCanvas& c) {
      c.Polygon({{6, 6}, {52, 6}, {58, 12}, {58, 58}, {6, 58}}, RGB(40, 70, 140), kInk);
      c.Rect(18, 6, 46, 24, RGB(200, 200, 210), kInk);
      c.Rect(36, 9, 42, 21, RGB(40, 70, 140), kNoOutline);
      c.Rect(14, 34, 50, 58, kWhite, kInk);
    },
    [](PictureCanvas& c) {
      Shield(c, kGreen);
      Tick(c);
    },
    // GlobeComputer: a globe above a monitor.
    [](PictureCanvas& c) {
      // The monitor goes first because the globe, reaching down to y = 32, overlaps its top 8
      // units.
      Monitor(c, 24);
      c.Ellipse(16, 0, 48, 32, RGB(60, 140, 220), kInk);
      c.Ellipse(25, 0, 39, 32, kNoOutline, kWhite);
      c.Line({{16, 16}, {48, 16}}, kWhite, 2);
      c.Polygon({{20, 6}, {28, 4}, {30, 12}, {22, 14}}, kGreen, kNoOutline);
    },
    [](PictureCanvas& c) {
      c.Ellipse(4, 4, 60, 60, kGrey, RGB(100, 100, 100));
      Cross(c, 20, 8);
    },
    // OrangeShield: with an exclamation mark.
    [](PictureCanvas& c) {
      Shield(c, kOrange);
      c.Line({{32, 14}, {32, 36}}, kWhite, 7);
      c.Ellipse(28, 42, 36, 50, kWhite, kNoOutline);
    },
    [](PictureCanvas& c) {
      c.Ellipse(2, 2, 62, 62, kRed, RGB(140, 20, 20));
      Cross(c, 19, 9);
    },
    // WarningTriangle: yellow with an exclamation mark.
    [](PictureCanvas& c) {
      c.Polygon({{32, 3}, {62, 58}, {2, 58}}, kYellow, RGB(120, 90, 0));
      c.Line({{32, 20}, {32, 40}}, RGB(40, 40, 40), 7);
      c.Ellipse(28, 45, 36, 53, RGB(40, 40, 40), kNoOutline);
    },
    // InfoSign: a blue disc with a white "i".
    [](PictureCanvas& c) {
      c.Ellipse(2, 2, 62, 62, kBlue, RGB(20, 60, 130));
      c.Ellipse(27, 11, 37, 21, kWhite, kNoOutline);
      c.Line({{32, 29}, {32, 50}}, kWhite, 9);
    },
    [](PictureCanvas& c) { c.Ellipse(6, 6, 58, 58, RGB(160, 160, 160), RGB(90, 90, 90)); },
    // Squares: red and white.
    [](PictureCanvas& c) {
      for (int i = 0; i < 4; ++i) {
        // i % 2 is the column and i / 2 the row: square 0 spans (4, 4) to (32, 32) and square 3
        // spans (32, 32) to (60, 60). Red falls on 0 and 3, the diagonal.
        c.Rect(4 + (i % 2) * 28, 4 + (i / 2) * 28, 32 + (i % 2) * 28, 32 + (i / 2) * 28,
               (i == 0 || i == 3) ? kRed : kWhite, RGB(120, 20, 20));
      }
    },
    // DetailsForm: a page of lines with a pencil.
    [](PictureCanvas& c) {
      Page(c, true);
      c.Line({{58, 30}, {36, 56}}, kOrange, 7);
      c.Polygon({{33, 53}, {38, 58}, {31, 61}}, kInk, kNoOutline);
    },
    // OpenFolder: a folder holding pages.
    [](PictureCanvas& c) {
      // Drawn from back to front: the folder's back, the page, its three lines, then the front,
      // which covers the page below y = 30.
      c.Polygon({{4, 14}, {24, 14}, {30, 20}, {58, 20}, {58, 56}, {4, 56}}, RGB(220, 160, 50), kInk);
      c.Rect(14, 8, 46, 44, kWhite, kInk);
      for (int y = 16; y <= 32; y += 6) c.Line({{19, y}, {41, y}}, kBlue, 2);
      c.Polygon({{4, 56}, {12, 30}, {62, 30}, {58, 56}}, kFolder, kInk);
    },
    // SettingsPanel: a window with sliders.
    [](PictureCanvas& c) {
      c.Rect(4, 6, 60, 58, RGB(240, 240, 240), kInk);
      c.Rect(4, 6, 60, 16, kBlue, kInk);
      for (int i = 0; i < 3; ++i) {
        // Tracks lie at y = 26, 37 and 48, and each knob stands 12 units further right than the
        // one above, from x = 16, 28 and 40.
        const int y = 26 + i * 11;
        c.Line({{12, y}, {52, y}}, kGrey, 3);
        c.Rect(16 + i * 12, y - 4, 22 + i * 12, y + 4, kGreen, kInk);
      }
    },
    [](PictureCanvas& c) {
      Monitor(c, 8);
      c.Rect(16, 16, 24, 24, kYellow, kNoOutline);
      c.Rect(16, 27, 24, 33, kWhite, kNoOutline);
    },
    // ProgramGroup: a menu of coloured squares.
    [](PictureCanvas& c) {
      c.Rect(4, 4, 60, 60, RGB(240, 240, 240), kInk);
      const COLORREF colours[] = {kBlue, kGreen, kOrange, kRed};
      for (int i = 0; i < 4; ++i)
        c.Rect(10 + (i % 2) * 24, 10 + (i / 2) * 24, 30 + (i % 2) * 24, 30 + (i / 2) * 24, colours[i], kInk);
    },
    // LinkedFiles: a document that opens with a program.
    [](PictureCanvas& c) {
      c.Polygon({{4, 8}, {22, 8}, {30, 16}, {30, 46}, {4, 46}}, kWhite, kInk);
      c.Text(L".ABC", 4, 22, 30, 36, kBlue, 9);
      c.Rect(38, 22, 62, 58, RGB(80, 150, 230), kInk);
      c.Rect(38, 22, 62, 28, kBlue, kInk);
      // The arrow runs right below the document, then turns up into the gap between its edge at x
      // = 30 and the program's at x = 38.
      c.Line({{20, 54}, {34, 54}, {34, 46}}, kGreen, 4);
      c.Polygon({{30, 46}, {38, 46}, {34, 40}}, kGreen, kNoOutline);
    },
};

}  // namespace

// The index is not checked, so picture must be one of the named enumerators. The caller owns the
// returned bitmap.
BitmapHandle DrawPicture(Picture picture, int size, const PictureInk& ink) {
  PictureCanvas canvas(size, ink);
  kPainters[static_cast<size_t>(picture)](canvas);
  return canvas.Take();
}

// The transparent colour: in full colour one next to the lists' background, which no picture uses, so that smoothed
// edges blend into the lists and the status bar alike; in ink on paper, the paper itself.
COLORREF MaskFor(const PictureInk& ink) {
  if (ink.Ink) return ink.Paper;
  // Each channel moves 10 steps towards the middle, so it can't wrap round a byte: 255 becomes
  // 245, 0 becomes 10, and white paper gives RGB(245, 245, 245).
  auto beside = [](BYTE v) { return static_cast<BYTE>(v < 128 ? v + 10 : v - 10); };
  return RGB(beside(GetRValue(ink.Paper)), beside(GetGValue(ink.Paper)), beside(GetBValue(ink.Paper)));
}

// The position in kImages is the index by which the list's users ask for an image, from 0 for
// GreyDisc to 6 for InfoSign, so reordering it changes what they show.
ImageListHandle MakeIndicatorImages(int size, const PictureInk& ink) {
  const COLORREF mask = MaskFor(ink);
  constexpr std::array<Picture, 7> kImages = {Picture::GreyDisc, Picture::ProgramIcon, Picture::WarningTriangle,
                                              Picture::RedSign,  Picture::GreenShield, Picture::Squares,
                                              Picture::InfoSign};
  // The 7 repeats the length of kImages. ILC_MASK gives the list the mask that ImageList_AddMasked
  // fills in.
  ImageListHandle list(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 7, 0));
  for (const Picture picture : kImages) {
    // The mask colour replaces the paper, so the picture's empty parts have exactly the colour
    // made transparent below.
    const BitmapHandle image = DrawPicture(picture, size, {mask, ink.Ink});
    // The list keeps its own copy, so the bitmap can be freed at the end of each round.
    ImageList_AddMasked(list.get(), image.get(), mask);
  }
  return list;
}

}  // namespace zi
