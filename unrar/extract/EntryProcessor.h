// EntryProcessor.h — testing or extracting one entry: one code path, so both check the same.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "common/core/FileStamp.h"
#include "unrar/archive/ArchiveReader.h"
#include "unrar/crypto/EntryCipher.h"
#include "unrar/decode/DecoderFactory.h"
#include "unrar/extract/CallerEvents.h"
#include "unrar/extract/DestinationFolders.h"

namespace zi::unrar {

struct ProcessTarget {
  bool extract = false;  // false: test only, nothing is written
  String destPath;       // the folder below which the stored path is recreated
  String destName;       // when not empty: the full name of the output file instead
};

// Where an entry is written: below the destination, or under the full name the caller gave.
struct Placement {
  String path;         // the output file or folder
  String destination;  // below the destination: the folder, and the entry's levels under it
  String relative;
  bool named = false;  // the caller's full name: its folders are the caller's
};

class EntryProcessor {
 public:
  EntryProcessor(ArchiveReader& reader, DecoderFactory& decoders, KeyRing& keys, CallerEvents& events)
      : reader_(reader), decoders_(decoders), keys_(keys), events_(events) {}

  RarStatus Process(const Entry& entry, const ProcessTarget& target);
  // Gives the folders extracted so far their stored times and attributes, once nothing more
  // is written into them: each file written would change its folder's times again.
  void FinishFolders();

 private:
  RarStatus ProcessFolder(const Entry& entry, const ProcessTarget& target);
  RarStatus ProcessLink(const Entry& entry, const ProcessTarget& target);
  RarStatus ProcessData(const Entry& entry, const ProcessTarget& target, EntryCipher* cipher);
  // The folders above place (and place itself with withLast); false when one cannot be made
  // or, below the destination, one is a link.
  bool MakeFolders(const Placement& place, bool withLast);
  // MakeFolders for a file, run when its first bytes are written.
  std::function<bool()> FolderMaker(const Placement& place);

  ArchiveReader& reader_;
  DecoderFactory& decoders_;
  KeyRing& keys_;
  CallerEvents& events_;
  std::vector<std::pair<String, FileStamp>> folders_;
  DestinationFolders destination_;
};

}  // namespace zi::unrar
