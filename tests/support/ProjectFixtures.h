// ProjectFixtures.h — projects and byte helpers shared by the format tests.
#pragma once

#include <string>

#include "builder/core/InstallerProject.h"

namespace zi::test {

// A project with every group filled, slots with gaps between them.
inline InstallerProject FilledProject() {
  InstallerProject p;
  ResetProject(p);
  p.Application = {u"Zolta Paint",       u"Zolta\\Paint",      u"ZoltaPaint.key",    u"C:\\src\\Paint.rar",
                   u"C:\\src\\Eula.rtf", u"C:\\src\\Logo.bmp", u"C:\\src\\Paint.ico"};
  for (size_t row = 0; row < p.PublishDetails.size(); ++row) {
    p.PublishDetails[row] = u"value " + String(1, static_cast<char16_t>(u'A' + row));
  }
  p.Items.DesktopIcons[0] = {u"Paint", u"Bin\\Paint.exe"};
  p.Items.DesktopIcons[4] = {u"Read me", u"Docs\\ReadMe.txt"};
  p.Items.ProgramGroups[7] = {u"Zolta", u"Paint", u"Bin\\Paint.exe"};
  p.Items.Associations[32] = {u".zpt", u"Zolta picture", u"Bin\\Paint.exe", u"app.ico"};
  return p;
}

// The smallest files of their kinds: a bitmap of one pixel, and an icon whose one image is "ICON".
inline std::string SmallBitmap() {
  return std::string(
      "BM\x3A\0\0\0\0\0\0\0\x36\0\0\0"                        // file header
      "\x28\0\0\0\1\0\0\0\1\0\0\0\1\0\x18\0\0\0\0\0\4\0\0\0"  // information header
      "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"
      "\xFF\xFF\xFF\0",  // the pixel, its row padded to four bytes
      58);
}
inline std::string SmallIcon() {
  return std::string("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0\x04\0\0\0\x16\0\0\0", 22) + "ICON";
}

// Each byte raised by key, modulo 256: how the encoded stream stores text.
inline std::string Encoded(const std::string& plain, unsigned char key) {
  std::string out = plain;
  for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) + key);
  return out;
}

}  // namespace zi::test
