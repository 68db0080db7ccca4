// Screenshot.h — saves what a window shows on the screen as a PNG file, for looking at pages.
#pragma once

#include <windows.h>
#include <zlib.h>

#include <cstdlib>
#include <string>

#include "common/core/FileStream.h"
#include "common/core/Text.h"
#include "tests/support/WinTestSupport.h"

namespace zi::test {

namespace detail {

inline void PutBig(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

inline void PutChunk(std::string& png, const char* type, const std::string& data) {
  PutBig(png, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  png += typed;
  PutBig(png, static_cast<std::uint32_t>(
                  crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

}  // namespace detail

// The window with its frame, as the screen shows it, written to file as an RGB PNG.
inline bool SaveScreenshot(HWND window, const String& file) {
  RECT r{};
  GetWindowRect(window, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  std::string raw;
  const auto* pixels = static_cast<const unsigned char*>(bits);
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = pixels + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      raw += {static_cast<char>(p[2]), static_cast<char>(p[1]), static_cast<char>(p[0])};
    }
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);

  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
           static_cast<uLong>(raw.size()));
  packed.resize(packedSize);
  std::string header;
  detail::PutBig(header, static_cast<std::uint32_t>(w));
  detail::PutBig(header, static_cast<std::uint32_t>(h));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  std::string png = "\x89PNG\r\n\x1a\n";
  detail::PutChunk(png, "IHDR", header);
  detail::PutChunk(png, "IDAT", packed);
  detail::PutChunk(png, "IEND", "");
  FileStream(file, OpenMode::Create).Write(png.data(), static_cast<std::int32_t>(png.size()));
  return true;
}

// Saves the window as name.png when ZI_SCREENSHOTS names a folder, to look at pages as a user sees them.
inline void ScreenshotIfAsked(HWND window, const String& name) {
  const char* folder = std::getenv("ZI_SCREENSHOTS");
  if (!folder || !*folder) return;
  Sleep(300);
  SaveScreenshot(window, HostPathToWindows(folder) + u"\\" + name + u".png");
}

}  // namespace zi::test
