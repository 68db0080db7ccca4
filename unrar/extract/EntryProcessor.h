// EntryProcessor.h — testing or extracting one entry: one code path, so both check the same.
#pragma once

#include <utility>
#include <vector>

#include "common/core/FileStamp.h"
#include "unrar/archive/ArchiveReader.h"
#include "unrar/crypto/EntryCipher.h"
#include "unrar/decode/DecoderFactory.h"
#include "unrar/extract/CallerEvents.h"

namespace zi::unrar {

struct ProcessTarget {
  bool extract = false;  // false: test only, nothing is written
  String destPath;       // the folder below which the stored path is recreated
  String destName;       // when not empty: the full name of the output file instead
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

  ArchiveReader& reader_;
  DecoderFactory& decoders_;
  KeyRing& keys_;
  CallerEvents& events_;
  std::vector<std::pair<String, FileStamp>> folders_;
};

}  // namespace zi::unrar
