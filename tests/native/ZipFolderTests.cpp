// ZipFolderTests.cpp — ZipFolder's archives, checked by the real peers: unzip -t and Python's zipfile.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "common/core/FileError.h"
#include "common/core/ZipExtract.h"
#include "common/core/ZipFolder.h"
#include "common/core/zip/ZipError.h"
#include "tests/native/ZipPeers.h"

namespace zi {
namespace {

using test::PythonPeer;
using test::Quote;
using test::RunPeer;
using test::TempFolder;
using test::Tree;
namespace fs = std::filesystem;

// Packs temporary trees with ZipFolder and lets unzip, Python's zipfile and, for the empty
// archive, ExtractZip read the result. Most checks go through PythonCheck, which has the peer
// extract the archive and turns its listing into a map from entry name to method; tests then
// compare the map with the expected names or methods, and often the extracted folder with the
// source tree. Calling ZipFolder again on the same target adds to it, which the replacement and
// failure tests build on.
const std::string kEmptyArchive("PK\x05\x06" + std::string(20, '\0'));

// Method (0 stored, 8 deflated) by entry name, as Python lists them; the archive is extracted into folder.
std::map<std::string, int> PythonCheck(const fs::path& zip, const fs::path& folder) {
  // EXPECT is used here because gtest's ASSERT macros return without a value and so fit only void
  // functions; after a peer failure the output is still parsed.
  std::string output;
  EXPECT_EQ(RunPeer(PythonPeer("check " + Quote(zip) + " " + Quote(folder)), &output), 0) << output;
  std::map<std::string, int> methods;
  std::istringstream lines(output);
  int method = 0;
  std::string name;
  // A line holds the method, then the name. Skipping the blank and taking the rest of the line
  // keeps names with spaces whole: "0 Empty Folder/" gives 0 and "Empty Folder/".
  while (lines >> method && std::getline(lines >> std::ws, name)) {
    // The map holds a name only once, so a duplicate entry would vanish in it unless caught here.
    EXPECT_FALSE(methods.contains(name)) << "duplicate entry " << name;
    methods[name] = method;
  }
  return methods;
}

TEST(ZipFolder, EmptyFolderLeavesThe24ByteEmptyArchive) {
  TempFolder temp;
  fs::create_directories(temp.Path() / "source");
  const String zip = temp.File("Support.zip");
  ZipFolder(zip, temp.File("source"), u"");
  EXPECT_EQ(TempFolder::ReadBytes(zip), kEmptyArchive);

  // Peers and our own reader take it as an archive without entries.
  EXPECT_TRUE(PythonCheck(zip, temp.Path() / "python").empty());
  ExtractZip(zip, temp.File("ours"));
  EXPECT_TRUE(test::ReadTree(temp.Path() / "ours").empty());

  // An existing target with nothing to add stays as it is.
  TempFolder::WriteBytes(zip, "not touched");
  // The target is no ZIP archive, yet no error may come: with nothing to add, its contents do not
  // matter.
  ZipFolder(zip, temp.File("source"), u"");
  EXPECT_EQ(TempFolder::ReadBytes(zip), "not touched");
}

TEST(ZipFolder, PeersReadWhatWeWriteDeflatedStoredAndZip64) {
  for (const bool forceZip64 : {false, true}) {
    SCOPED_TRACE(forceZip64 ? "forced ZIP64" : "plain");
    TempFolder temp;
    const Tree tree = test::UnicodeTree();
    test::WriteTree(temp.Path() / "source", tree);
    const fs::path zip = temp.Path() / "Support.zip";
    ZipFolder(zip.u16string(), temp.File("source"), u"", {forceZip64});

    std::string output;
    EXPECT_EQ(RunPeer("unzip -t -q " + Quote(zip), &output), 0) << output;
    EXPECT_EQ(RunPeer("unzip -q " + Quote(zip) + " -d " + Quote(temp.Path() / "unzip"), &output), 0) << output;
    EXPECT_EQ(test::ReadTree(temp.Path() / "unzip"), tree);
    const std::map<std::string, int> methods = PythonCheck(zip, temp.Path() / "python");
    EXPECT_EQ(test::ReadTree(temp.Path() / "python"), tree);

    // Every item of the tree has one entry, folders included; the at() calls below throw, and so
    // fail the test, if a name is absent.
    EXPECT_EQ(methods.size(), tree.size());
    EXPECT_EQ(methods.at("InstallScript.txt"), 8);  // text shrinks
    EXPECT_EQ(methods.at("Files.RAR"), 0);          // random bytes do not
    EXPECT_EQ(methods.at("Empty.txt"), 0);
    EXPECT_EQ(methods.at("Empty Folder/"), 0);
    // PK\x06\x06 is the signature of the ZIP64 end record, which must appear only when forced, as
    // this tree is far below the old limits.
    const bool hasZip64End = TempFolder::ReadBytes(zip.u16string()).find("PK\x06\x06") != std::string::npos;
    EXPECT_EQ(hasZip64End, forceZip64);
  }
}

// Files beyond 16 MiB are judged by samples over their whole length, a RAR archive is stored
// without trying whatever its size; a run of mid-sized files is deflated ahead on other
// threads, more of them than are ever in flight at once.
TEST(ZipFolder, EachFileDeflatedOrStoredWhateverItsSizeOrHowItIsDeflated) {
  TempFolder temp;
  // The length is given because the signature ends in a zero byte, at which a string built from
  // the bare literal would stop, leaving 7 bytes instead of 8.
  const std::string rar = std::string("Rar!\x1a\x07\x01\x00", 8);
  // The extension states the expected method: .txt must be deflated, all else stored. Files of 17
  // MiB lie just above the 16 MiB limit, and those with a 64 KiB head of the other kind catch a
  // choice made from the beginning alone.
  Tree tree = {
      {"Big.rar", test::RandomBytes(17 << 20, 1)},
      {"Big.txt", test::TextBytes(17 << 20)},
      {"Starts random, then text.txt", test::RandomBytes(64 << 10, 2) + test::TextBytes(17 << 20)},
      {"Starts with text headers.bin", test::TextBytes(64 << 10) + test::RandomBytes(17 << 20, 3)},
      {"Headers before compressed data.rar", rar + test::TextBytes(1 << 20) + test::RandomBytes(17 << 20, 4)},
      {"A small RAR 4 archive.rar", std::string("Rar!\x1a\x07\x00", 7) + test::TextBytes(2 << 20)},
      {"Tiny.rar", rar + test::TextBytes(1000)},
  };
  // Sizes run 1, 2, 3 MiB and start again, while text and random data alternate: i = 4 gives 2 MiB
  // of text, i = 5 gives 3 MiB of random bytes. Each random file has its own seed, so contents
  // swapped between them would show.
  for (unsigned i = 0; i < 12; ++i) {
    const std::size_t size = std::size_t{1 + i % 3} << 20;
    tree["Mid " + std::to_string(i) + (i % 2 ? ".bin" : ".txt")] =
        i % 2 ? test::RandomBytes(size, 10 + i) : test::TextBytes(size);
  }
  test::WriteTree(temp.Path() / "source", tree);
  const fs::path zip = temp.Path() / "Support.zip";
  ZipFolder(zip.u16string(), temp.File("source"), u"");

  const std::map<std::string, int> methods = PythonCheck(zip, temp.Path() / "python");
  EXPECT_EQ(test::ReadTree(temp.Path() / "python"), tree);
  for (const auto& [name, method] : methods) {
    EXPECT_EQ(method, name.ends_with(".txt") ? 8 : 0) << name;
  }
  // A temporary file left beside the archive would be a fourth item.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 3)
      << "only the source, the archive and the peer's folder";
}

TEST(ZipFolder, Zip64ForAnEntryCountBeyond16Bits) {
  TempFolder temp;
  const fs::path source = temp.Path() / "many";
  fs::create_directories(source);
  // 0xFFFF files are enough: the 16-bit count could hold 65535, but ZIP reserves that value to
  // mean that the real count is in the ZIP64 record. Each stream is a temporary that creates an
  // empty file and closes at once, so open handles do not pile up.
  for (int i = 0; i < 0xFFFF; ++i) std::ofstream(source / ("f" + std::to_string(i)));
  const fs::path zip = temp.Path() / "many.zip";
  ZipFolder(zip.u16string(), source.u16string(), u"");

  std::string output;
  EXPECT_EQ(RunPeer("unzip -t -q " + Quote(zip), &output), 0) << output;
  EXPECT_EQ(
      RunPeer("python3 -c 'import sys, zipfile; print(len(zipfile.ZipFile(sys.argv[1]).namelist()))' " + Quote(zip),
              &output),
      0);
  EXPECT_NE(output.find("65535"), std::string::npos) << output;
  EXPECT_NE(TempFolder::ReadBytes(zip.u16string()).find("PK\x06\x06"), std::string::npos);
}

TEST(ZipFolder, AddsToAnExistingArchiveReplacingEntriesOfTheSameName) {
  TempFolder temp;
  test::WriteTree(temp.Path() / "first", {{"Keep.txt", "kept"}, {"Logo.Bmp", "old logo"}});
  test::WriteTree(temp.Path() / "second", {{"LOGO.BMP", "new logo"}, {"Eula.RTF", "{\\rtf1}"}});
  const fs::path zip = temp.Path() / "Support.zip";
  ZipFolder(zip.u16string(), temp.File("first"), u"");
  ZipFolder(zip.u16string(), temp.File("second"), u"");

  const std::map<std::string, int> methods = PythonCheck(zip, temp.Path() / "python");
  // Two entries and two more make three, because Logo.Bmp and LOGO.BMP count as the same name; the
  // newer spelling and contents win.
  EXPECT_EQ(methods.size(), 3u);
  EXPECT_EQ(test::ReadTree(temp.Path() / "python"),
            (Tree{{"Keep.txt", "kept"}, {"LOGO.BMP", "new logo"}, {"Eula.RTF", "{\\rtf1}"}}));
  std::string output;
  EXPECT_EQ(RunPeer("unzip -t -q " + Quote(zip), &output), 0) << output;
}

TEST(ZipFolder, FilterPicksTopLevelItemsByWildcard) {
  struct Case {
    String filter;
    std::set<std::string> names;
  };
  // The filter is matched without regard to case and only at the top level: *.txt leaves out
  // Docs/Guide.txt, while docs takes the folder with everything below it. A filter that matches
  // nothing gives an archive without entries.
  const Case cases[] = {
      {u"*.txt", {"Empty.txt", "InstallScript.txt"}},
      {u"docs", {"Docs/", "Docs/Guide.txt", "Docs/Deep/", "Docs/Deep/Notes.txt"}},
      {u"?iles.*", {"Files.RAR"}},
      {u"*.none", {}},
  };
  TempFolder temp;
  test::WriteTree(temp.Path() / "source", test::SampleTree());
  for (const Case& c : cases) {
    // Dropping the first character keeps * and ? out of the file name, so *.txt is written to
    // .txt.zip. Each case needs its own target, since ZipFolder would add to an existing one.
    const fs::path zip = temp.Path() / (ToUtf8(c.filter).substr(1) + ".zip");
    ZipFolder(zip.u16string(), temp.File("source"), c.filter);
    std::set<std::string> names;
    // The cases share the folder out, which does no harm because only the listed names are
    // compared.
    for (const auto& [name, method] : PythonCheck(zip, temp.Path() / "out")) names.insert(name);
    EXPECT_EQ(names, c.names) << ToUtf8(c.filter);
  }
}

TEST(ZipFolder, FailureKeepsTheTargetAsItWas) {
  TempFolder temp;
  test::WriteTree(temp.Path() / "source", test::SampleTree());
  test::WriteTree(temp.Path() / "old", {{"Old.txt", "from before"}});
  const String old = temp.File("old.zip");
  ZipFolder(old, temp.File("old"), u"");
  // Only the first byte changes, so the directory still lists Old.txt and the fault shows only at
  // the entry itself.
  std::string damagedData = TempFolder::ReadBytes(old);
  damagedData[0] = 'X';  // the local header's signature of the entry to carry over

  struct Case {
    const char* what;
    std::string target;
  };
  const Case cases[] = {
      {"not an archive", "plain text, no ZIP"},
      {"an entry without its local header", damagedData},
  };
  for (const Case& c : cases) {
    const String zip = temp.File("target.zip");
    TempFolder::WriteBytes(zip, c.target);
    try {
      ZipFolder(zip, temp.File("source"), u"");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const ZipError& e) {
      EXPECT_NE(e.Message().find(zip), String::npos) << c.what;
    }
    // Comparing inside EXPECT_TRUE keeps the archive's raw bytes out of the failure message.
    EXPECT_TRUE(TempFolder::ReadBytes(zip) == c.target) << c.what;
    // No partly written archive may stay behind under the target's name with .zipping added.
    EXPECT_FALSE(fs::exists(fs::path(zip + u".zipping"))) << c.what;
  }
}

TEST(ZipFolder, UnreadableSourceNamesTheFile) {
  TempFolder temp;
  fs::create_directories(temp.Path() / "source");
  // A link to nothing is listed in the folder but cannot be opened, even by root, whom file
  // permissions would not stop.
  fs::create_symlink(temp.Path() / "gone", temp.Path() / "source" / "Files.RAR");
  const String zip = temp.File("Support.zip");
  try {
    ZipFolder(zip, temp.File("source"), u"");
    ADD_FAILURE() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(e.Message().find(u"Files.RAR"), String::npos) << ToUtf8(e.Message());
  }
  // A missing source folder is an error, while an existing empty one gives an empty archive.
  EXPECT_THROW(ZipFolder(temp.File("other.zip"), temp.File("missing"), u""), FileError);
}

}  // namespace
}  // namespace zi
