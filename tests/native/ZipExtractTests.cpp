// ZipExtractTests.cpp — ExtractZip on archives made by Info-ZIP zip and Python's zipfile, on names
// that would leave the destination, and on damaged archives.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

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

// Round-trips trees through ExtractZip: a test writes a Tree to its own TempFolder, packs it with
// a peer command or ZipFolder, extracts the archive and compares what ReadTree finds with the
// Tree. The refusal tests expect ZipError for bad archive contents and FileError for a file or
// range that cannot be read. Make runs the peer commands; its ASSERT_EQ returns only from Make, so
// after a failed command the test is marked failed but still runs on.
void Make(const std::string& command) {
  std::string output;
  ASSERT_EQ(RunPeer(command, &output), 0) << command << "\n" << output;
}

TEST(ExtractZip, ReadsWhatPeersWrite) {
  struct Case {
    const char* maker;
    std::string command;  // run in the source folder; writes ../out.zip
    Tree tree;
  };
  const std::string py = PythonPeer("write ");
  const Case cases[] = {
      {"zip deflated", "zip -q -r ../out.zip .", test::SampleTree()},
      {"zip stored", "zip -q -r -0 ../out.zip .", test::SampleTree()},
      {"zip ZIP64", "zip -q -r -fz ../out.zip .", test::SampleTree()},
      {"python deflated", py + "deflated . ../out.zip", test::UnicodeTree()},
      {"python stored", py + "stored . ../out.zip", test::UnicodeTree()},
      {"python ZIP64", py + "zip64 . ../out.zip", test::UnicodeTree()},
      {"python data descriptors", py + "stream . ../out.zip", test::UnicodeTree()},
      {"python Unicode path field", py + "unicode-path . ../out.zip", test::UnicodeTree()},
  };
  for (const Case& c : cases) {
    TempFolder temp;
    test::WriteTree(temp.Path() / "source", c.tree);
    // Packing from inside the source folder keeps the entry names relative to it, and ../out.zip
    // lies outside that folder, so the archive cannot take itself in.
    Make("cd " + Quote(temp.Path() / "source") + " && " + c.command);
    ExtractZip(temp.File("out.zip"), temp.File("out"));
    EXPECT_EQ(test::ReadTree(temp.Path() / "out"), c.tree) << c.maker;
  }
}

// A bundle inside an executable: the archive's bytes between others, read in place.
TEST(ExtractZip, ReadsAnArchiveThatIsARangeOfALargerFile) {
  TempFolder temp;
  test::WriteTree(temp.Path() / "source", test::SampleTree());
  Make("cd " + Quote(temp.Path() / "source") + " && zip -q -r ../out.zip .");
  std::string archive;
  {
    std::ifstream in(temp.Path() / "out.zip", std::ios::binary);
    archive.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string before(4096, 'M'), after(777, 'Z');
  // The temporary stream closes at the end of this statement, so all bytes are in the file before
  // ExtractZip opens it.
  std::ofstream(temp.Path() / "image.exe", std::ios::binary) << before << archive << after;
  // The archive's own offsets count from its first byte, so the reader must add the range's start,
  // here 4096, to each of them.
  ExtractZip(temp.File("image.exe"), FileRange{before.size(), archive.size()}, temp.File("out"));
  EXPECT_EQ(test::ReadTree(temp.Path() / "out"), test::SampleTree());

  // The end record comes last in an archive, so a range one byte short already cuts into it.
  EXPECT_THROW(ExtractZip(temp.File("image.exe"), FileRange{before.size(), archive.size() - 1}, temp.File("cut")),
               ZipError)
      << "a range without the archive's end is no archive";
  // The range starts at 4096, so the archive's size plus 777 would end exactly at the file's end;
  // the added 1 makes it one byte too long.
  EXPECT_THROW(ExtractZip(temp.File("image.exe"), FileRange{before.size(), archive.size() + after.size() + 1},
                          temp.File("cut")),
               FileError)
      << "a range past the file's end";
}

TEST(ExtractZip, ReadsZipStreamedFromStdinAndCodePage437Names) {
  TempFolder temp;
  const std::string random = test::RandomBytes(200'000, 11);
  const std::string text = test::TextBytes(200'000);
  TempFolder::WriteBytes(temp.File("random"), random);
  TempFolder::WriteBytes(temp.File("text"), text);
  // A name without the UTF-8 flag is code page 437: 0x81 is "ü".
  std::ofstream(temp.Path() /
                "\x81"
                "ber.txt")
      << "cp437";
  const auto in = [&](const char* name) { return Quote(temp.Path() / name); };
  // An entry read from stdin has no file name and is stored as "-", the key that the expected
  // trees below use.
  Make("zip -q " + in("random.zip") + " - < " + in("random"));
  Make("zip -q -fz " + in("text.zip") + " - < " + in("text"));
  // The literal is split after \x81 because b and e are hex digits too and would be read as part
  // of the escape.
  Make("cd " + Quote(temp.Path()) +
       " && zip -q cp437.zip \x81"
       "ber.txt");

  const std::pair<const char*, Tree> cases[] = {
      {"random.zip", {{"-", random}}},
      {"text.zip", {{"-", text}}},
      {"cp437.zip",
       {{"\xC3\xBC"
         "ber.txt",
         "cp437"}}},
  };
  for (const auto& [zip, tree] : cases) {
    const fs::path out = temp.Path() / (std::string(zip) + ".out");
    ExtractZip(temp.File(zip), out.u16string());
    EXPECT_EQ(test::ReadTree(out), tree) << zip;
  }
}

TEST(ExtractZip, OverwritesSilentlyAndKeepsTimes) {
  TempFolder temp;
  test::WriteTree(temp.Path() / "source", test::SampleTree());
  // 400 days back is far enough from now that a file stamped with the time of extraction fails the
  // check below.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  fs::last_write_time(temp.Path() / "source" / "Docs" / "Guide.txt", old);
  ZipFolder(temp.File("Support.zip"), temp.File("source"), u"");

  // InstallScript.txt is already there with other contents and must be replaced completely;
  // Keep.txt is not in the archive and must survive.
  test::WriteTree(temp.Path() / "out", {{"InstallScript.txt", test::TextBytes(500'000)}, {"Keep.txt", "stays"}});
  ExtractZip(temp.File("Support.zip"), temp.File("out"));
  Tree expected = test::SampleTree();
  expected["Keep.txt"] = "stays";
  EXPECT_EQ(test::ReadTree(temp.Path() / "out"), expected);
  const auto kept = fs::last_write_time(temp.Path() / "out" / "Docs" / "Guide.txt");
  // ZIP's basic time field counts seconds in steps of two, so a restored time may differ by up to
  // 2 seconds.
  EXPECT_LE(std::chrono::abs(kept - old), std::chrono::seconds(2));
}

TEST(ExtractZip, RefusesNamesThatLeaveTheFolderAndWritesNothing) {
  // Besides parent steps, the list has absolute paths, drive letters, backslashes as separators,
  // parts made of dots and spaces, and a colon inside a name.
  const char* const names[] = {
      "../evil.txt",  "Docs/../../evil.txt", "/tmp/evil.txt",        "C:/evil.txt",
      "C:evil.txt",   "\\\\evil.txt",        "..\\\\evil.txt",       "Docs\\\\..\\\\..\\\\evil.txt",
      ". ./evil.txt", "Docs/.../evil.txt",   "Docs/file.txt:stream",
  };
  for (const char* name : names) {
    TempFolder temp;
    const fs::path zip = temp.Path() / "evil.zip";
    // Good.txt comes before the bad name, so a reader that checked each name only on reaching it
    // would already have written a file.
    Make(PythonPeer("entries " + Quote(zip) + " Good.txt '" + name + "'"));
    // The destination lies three levels down so that an escape still lands inside the temporary
    // folder: ../evil.txt would become a/b/evil.txt, which the last check of the loop would see.
    const fs::path out = temp.Path() / "a" / "b" / "out";
    try {
      ExtractZip(zip.u16string(), out.u16string());
      ADD_FAILURE() << name << ": extracted";
    } catch (const ZipError& e) {
      EXPECT_NE(e.Message().find(zip.u16string()), String::npos) << name;
    }
    EXPECT_FALSE(fs::exists(out)) << name;
    EXPECT_EQ(test::ReadTree(temp.Path()), (Tree{{"evil.zip", TempFolder::ReadBytes(zip.u16string())}})) << name;
  }
}

TEST(ExtractZip, DamagedOrTruncatedArchivesGiveAClearError) {
  TempFolder temp;
  test::WriteTree(temp.Path() / "source", test::SampleTree());
  const String zip = temp.File("Support.zip");
  ZipFolder(zip, temp.File("source"), u"");
  const std::string good = TempFolder::ReadBytes(zip);
  // XOR with 0x55 changes any byte, whatever its value, and works on a copy, so each case starts
  // from the undamaged archive.
  const auto flipped = [&](size_t at) {
    std::string bytes = good;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x55);
    return bytes;
  };
  // Stored data stands in the archive as it is, so its first 64 bytes can be searched for;
  // deflated data could not be found this way.
  const size_t storedData = good.find(test::RandomBytes(300'000, 7).substr(0, 64));
  // The first match is the name in the local header, with the entry's data behind it; 200 bytes on
  // is past the 17 bytes of the name and inside the deflated data.
  const size_t deflatedData = good.find("InstallScript.txt") + 200;
  // Finds the last directory entry's signature; the flip turns its P, 0x50, into 0x05.
  const size_t directory = good.rfind("PK\x01\x02");

  struct Case {
    const char* what;
    std::string bytes;
    const char* damagedEntry;  // must not be left half written
  };
  const Case cases[] = {
      {"empty file", "", nullptr},
      {"not an archive", "Just some text that is long enough to hold an end record, but is none.", nullptr},
      {"cut in the middle", good.substr(0, good.size() / 2), nullptr},
      {"end record cut short", good.substr(0, good.size() - 10), nullptr},
      {"directory entry damaged", flipped(directory), nullptr},
      {"stored data damaged", flipped(storedData + 1000), "Files.RAR"},
      {"deflated data damaged", flipped(deflatedData), "InstallScript.txt"},
  };
  for (const Case& c : cases) {
    const String damaged = temp.File("damaged.zip");
    TempFolder::WriteBytes(damaged, c.bytes);
    const fs::path out = temp.Path() / "out";
    // Clears what the case before extracted, or its files could be taken for leftovers of this
    // one.
    fs::remove_all(out);
    try {
      ExtractZip(damaged, out.u16string());
      ADD_FAILURE() << c.what << ": extracted";
    } catch (const ZipError& e) {
      EXPECT_NE(e.Message().find(damaged), String::npos) << c.what << ": " << e.what();
    }
    // Only the damaged entry must be absent; nothing is claimed about sound entries extracted
    // before the error.
    if (c.damagedEntry) {
      EXPECT_FALSE(fs::exists(out / c.damagedEntry)) << c.what;
    }
  }
  // A file that is not there is a FileError, unlike an empty one, which opens but holds no archive
  // and gives ZipError above.
  EXPECT_THROW(ExtractZip(temp.File("absent.zip"), temp.File("out")), FileError);
}

}  // namespace
}  // namespace zi
