// CallerEvents.h — what processing an entry tells the library's caller.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zi::unrar {

class CallerEvents {
 public:
  virtual ~CallerEvents() = default;
  // Unpacked bytes in order, as they come; false when the caller wants to stop.
  virtual bool ProcessData(const std::uint8_t* data, std::size_t size) = 0;
};

}  // namespace zi::unrar
