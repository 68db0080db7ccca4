// ZipTests.cpp — ZipFolder and ExtractZip on the real Windows file system, with Unicode names.
#include <gtest/gtest.h>

#include "common/core/FileStream.h"
#include "common/core/ZipExtract.h"
#include "common/core/ZipFolder.h"
#include "common/core/zip/ZipError.h"
#include "tests/support/WinTestSupport.h"

namespace zi {
namespace {

TEST(WinZip, FolderWithUnicodeNamesRoundTrips) {
  test::WinTempFolder temp;
  const String source = temp.Path() + u"Assemble\\";
  const String unicode = u"Caf\u00E9 \u4E2D\u6587 \u00DCber.txt";
  CreateDirectoryW(W(source), nullptr);
  CreateDirectoryW(W(source + u"Docs \u00C4"), nullptr);
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "InstallScript line " + std::to_string(i) + "\r\n";
  test::WriteBytes(source + u"InstallScript.txt", text);
  test::WriteBytes(source + unicode, "unicode name");
  test::WriteBytes(source + u"Docs \u00C4\\\u03B1\u03B2.bin", std::string(5000, '\x7F'));

  const String zip = temp.Path() + u"Support \u00E9.zip";
  ZipFolder(zip, source, u"");
  const String destination = temp.Path() + u"Windows\\";
  CreateDirectoryW(W(destination), nullptr);
  test::WriteBytes(destination + u"INSTALLSCRIPT.TXT", "an older and much longer install script to be replaced");
  ExtractZip(zip, destination);

  EXPECT_EQ(ReadWholeFile(destination + u"InstallScript.txt"), text);
  EXPECT_EQ(ReadWholeFile(destination + unicode), "unicode name");
  EXPECT_EQ(ReadWholeFile(destination + u"Docs \u00C4\\\u03B1\u03B2.bin"), std::string(5000, '\x7F'));
  EXPECT_EQ(GetFileAttributesW(W(zip + u".zipping")), INVALID_FILE_ATTRIBUTES);
}

TEST(WinZip, RefusesADriveLetterEntry) {
  test::WinTempFolder temp;
  const String source = temp.Path() + u"src\\";
  CreateDirectoryW(W(source), nullptr);
  test::WriteBytes(source + u"a.txt", "a");
  const String zip = temp.Path() + u"evil.zip";
  ZipFolder(zip, source, u"");
  // The name "a.txt" becomes "C:txt" in place, same length, so the archive stays consistent.
  std::string bytes = ReadWholeFile(zip);
  for (size_t at = bytes.find("a.txt"); at != std::string::npos; at = bytes.find("a.txt", at + 1)) {
    bytes.replace(at, 5, "C:txt");
  }
  test::WriteBytes(zip, bytes);
  EXPECT_THROW(ExtractZip(zip, temp.Path() + u"out\\"), ZipError);
  EXPECT_EQ(GetFileAttributesW(W(temp.Path() + u"out")), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace zi
