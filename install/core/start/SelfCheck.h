// SelfCheck.h — whether the installer's file is the one its compile wrote, checked before anything is written.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/core/FileStream.h"

namespace zi {

// What an Authenticode signature says of the file: a certificate the machine does not trust is the
// system's concern and still Intact; only a file changed after it was signed is Altered.
enum class SignatureVerdict { Unsigned, Intact, Altered };

// What the installer knows of its own file.
struct OwnFile {
  String Path;
  std::optional<std::string> DigestRecord;      // the compile's record, from the mapped image
  std::optional<FileRange> Bundle;              // where the bundle the installer reads lies in its file
  std::function<SignatureVerdict()> Signature;  // asked only of a file that carries a certificate table
};

// The file's length without its certificate table, and whether it has one.
struct UnsignedLength {
  std::uint64_t Length = 0;
  bool Signed = false;
};

// None when the file's PE headers cannot be read, or a certificate table it names does not end it.
std::optional<UnsignedLength> LengthWithoutSignature(const String& file);

// True when the record is there, names the bundle the installer reads, the file has the length it was
// written with, the bundle's bytes have the digest it was written with, and no signature says it was
// changed. The file is read once, the bundle in large blocks.
bool IsOwnFileIntact(const OwnFile& own);

}  // namespace zi
