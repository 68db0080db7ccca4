// DeltaFilter.h — the delta filter both RAR formats share.
#pragma once

#include <cstdint>
#include <span>

namespace zi::unrar {

// Each of channels (at least 1) stored its bytes together as differences;
// out (as large as in, apart from it) gets them interleaved again.
void UndoDelta(std::span<const std::uint8_t> in, std::uint32_t channels, std::span<std::uint8_t> out);

}  // namespace zi::unrar
