// RarComponent.h — TRAR: lists and extracts RAR archives through a library with the UnRAR interface.
//
// The component loads the library by its full path on first use and talks to it
// only through the published interface, so any library exporting it fits.
// Failures never throw: they raise no events, leave the totals as they are and
// describe themselves in LastError.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/core/DynamicLibrary.h"
#include "common/core/Text.h"
#include "common/core/UnRarInterface.h"

namespace zi {

struct TRARFileItem {
  String FileName;  // the stored path, with the platform's separator between folders
  std::uint64_t CompressedSize = 0;
  std::uint64_t UnCompressedSize = 0;
  // 0x01 continued from the previous volume, 0x02 continued in the next,
  // 0x04 encrypted, 0x10 solid, 0x20 folder.
  std::uint32_t Flags = 0;
  std::uint32_t Attributes = 0;
  std::uint32_t FileCRC = 0;
  std::uint32_t FileTime = 0;  // MS-DOS date and time
  std::uint32_t HostOS = 0;
  std::uint32_t UnpVer = 0;
  std::uint32_t Method = 0;
  std::uint32_t RedirType = 0;  // 0 a file or folder; 1 to 3 symbolic links and junctions; 4, 5 references

  bool IsDirectory() const { return (Flags & RAR_ENTRY_DIRECTORY) != 0; }
  bool IsEncrypted() const { return (Flags & RAR_ENTRY_ENCRYPTED) != 0; }
  bool IsLink() const { return RedirType >= RAR_REDIR_UNIX_SYMLINK && RedirType <= RAR_REDIR_JUNCTION; }
};

struct TRARArchiveInformation {
  std::uint64_t UnCompressedSize = 0;
  std::uint64_t CompressedSize = 0;
};

class TRAR {
 public:
  using TOnRARListFile = std::function<void(TRAR& sender, const TRARFileItem& fileInformation)>;
  using TOnRARProcess =
      std::function<void(TRAR& sender, const String& fileName, std::uint64_t archiveBytesTotal,
                         std::uint64_t archiveBytesDone, std::uint64_t fileBytesTotal, std::uint64_t fileBytesDone)>;

  explicit TRAR(String libraryPath);
  // Over a library linked into the program instead of one loaded from a file.
  explicit TRAR(const UnRarFunctions& linked);
  ~TRAR();
  TRAR(const TRAR&) = delete;
  TRAR& operator=(const TRAR&) = delete;

  TOnRARListFile OnListFile;  // one call per entry header listed
  TOnRARProcess OnProgress;   // after each chunk of unpacked data while extracting
  // Where an extracted entry goes instead of below the path (a full file path); none for below it.
  std::function<std::optional<String>(const String& fileName)> Elsewhere;

  // Sets the totals to zero, loads the library when needed, opens the archive and
  // lists it once. False when the library or the archive cannot be read.
  bool OpenFile(const String& fileName);
  // Lists the open archive again, adding to the same totals.
  bool List();
  // Extracts the entries named in files (every entry when files is empty) below
  // path: with restoreFolder their stored folders are recreated there, without it
  // every file lands directly in path. False when any entry failed.
  bool Extract(const String& path, bool restoreFolder, const StringList& files);
  // Called from OnProgress: the extraction ends there, its entry unfinished and no later one written,
  // and Extract returns false with LastError saying that it was stopped.
  void Stop() { stopped_ = true; }

  // Sums over every entry header listed since OpenFile: a split file's unpacked
  // size counts once, its packed parts each.
  const TRARArchiveInformation& ArchiveInformation() const { return information_; }
  const String& LastError() const { return lastError_; }

 private:
  struct Header;
  struct Progress {
    String fileName;
    std::uint64_t archiveTotal = 0, archiveDone = 0, fileTotal = 0, fileDone = 0;
  };
  using Visit = std::function<int(const Header&)>;
  // Where the last extracted entry was to go, and the system's code when it failed.
  struct WriteFailure {
    String file;
    std::uint32_t systemError = 0;
  };

  bool EnsureLibrary();
  bool ListPass();
  // Opens the archive in mode and hands every header to visit, which performs the
  // one operation each header needs and returns its result.
  bool Walk(unsigned int openMode, const Visit& visit);
  void Fail(const String& message);
  void Fail(int code, const String& entry);
  void DataArrived(std::uint64_t size);
  static int UNRAR_CALL Callback(unsigned int msg, UnRarLParam userData, UnRarLParam p1, UnRarLParam p2);

  String libraryPath_;
  std::unique_ptr<DynamicLibrary> library_;
  UnRarFunctions functions_;
  String fileName_;
  bool opened_ = false;
  TRARArchiveInformation information_;
  String lastError_;
  Progress progress_;
  WriteFailure writeFailure_;
  bool stopped_ = false;  // by OnProgress, during the extraction under way
};

}  // namespace zi
