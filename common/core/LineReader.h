// LineReader.h — the lines of a text file read one at a time, each within a bound, so that
// reading a file of any size holds no more than one chunk and one line in memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "common/core/FileError.h"
#include "common/core/FileStream.h"

namespace zi {

// A line longer than the reader's bound; the message names the file and the line.
class LineTooLong : public FileError {
 public:
  using FileError::FileError;
};

class LineReader {
 public:
  // The text is UTF-8 or UTF-16 (either byte order) when it begins with that byte-order
  // mark, ANSI otherwise. The stream is read from where it stands.
  explicit LineReader(FileStream& stream) : stream_(stream) {}

  // The next line without its end (CR, LF or CR LF); none at the end of the file, a final
  // line end starting no further line. A line of more than `longest` bytes in the file
  // throws LineTooLong as soon as the bound is passed; FileError when the file cannot be read.
  std::optional<String> Next(std::size_t longest);

 private:
  enum class Encoding { Ansi, Utf8, Utf16Le, Utf16Be };

  void Start();
  bool Fill();
  // Appends the next code unit's bytes to line and returns the unit; none at the end of the file.
  std::optional<char16_t> TakeUnit(std::string& line);
  String Decode(const std::string& bytes) const;

  FileStream& stream_;
  std::string chunk_;
  std::size_t at_ = 0;
  bool started_ = false;
  Encoding encoding_ = Encoding::Ansi;
  bool afterCr_ = false;  // an LF right after a CR ends no line of its own
  int lineNumber_ = 0;
};

}  // namespace zi
