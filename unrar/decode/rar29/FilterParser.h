// FilterParser.h — filter records of a RAR 2.9 stream: which filter, where its block lies, its registers.
//
// A record either brings the code of a new filter or names one defined
// earlier; definitions last for the whole stream (across a solid archive's
// entries) until a record asks to forget them.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "unrar/decode/rar29/StandardFilters.h"

namespace zi::unrar {

struct PendingFilter {
  StandardFilter filter = StandardFilter::E8;
  std::uint64_t start = 0;  // window position of the block
  std::uint32_t length = 0;
  FilterRegisters registers{};
};

class FilterParser {
 public:
  void Reset();
  // Reads one record (its flags byte and body) found at window position; nothing when damaged.
  std::optional<PendingFilter> Parse(std::uint8_t flags, std::span<const std::uint8_t> body, std::uint64_t position);

 private:
  struct Definition {
    std::optional<StandardFilter> filter;
    std::uint32_t lastLength = 0;  // a record may reuse the block length of the previous one
  };

  std::vector<Definition> definitions_;
  std::size_t last_ = 0;
};

}  // namespace zi::unrar
