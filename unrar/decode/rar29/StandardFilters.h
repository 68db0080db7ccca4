// StandardFilters.h — the byte transforms that RAR 2.9 archives apply after LZ or PPMd decoding.
//
// Archives carry each filter as a program for a virtual machine, but the
// archiver only ever emits six fixed programs. They are recognised by the CRC32
// and length of their code and run here as plain functions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace zi::unrar {

enum class StandardFilter { E8, E8E9, Itanium, Delta, Rgb, Audio };

// The filter's memory: the block is placed at its start; some filters write their
// result behind it. The few bytes past the end let the x86 and Itanium scans read whole words.
constexpr std::size_t kFilterMemorySize = 0x40000;
constexpr std::size_t kFilterMemorySlack = 8;

// The seven initial registers a filter record sets; [4] is the block length, [6] the file offset.
using FilterRegisters = std::array<std::uint32_t, 7>;

// Which standard filter the program code is; nothing for any other code.
std::optional<StandardFilter> IdentifyFilter(std::span<const std::uint8_t> code);

// Transforms the block at the start of memory (kFilterMemorySize + kFilterMemorySlack
// bytes) and returns where the result is; nothing when the registers are out of range.
std::optional<std::span<std::uint8_t>> RunFilter(StandardFilter filter, const FilterRegisters& registers,
                                                 std::span<std::uint8_t> memory);

}  // namespace zi::unrar
