// X86Filter.h — the x86 branch filter both RAR formats share: call (and jump) targets made absolute, turned back.
#pragma once

#include <cstdint>
#include <span>

namespace zi::unrar {

// Restores relative E8 (and, with jumpsToo, E9) targets in data, whose first
// byte lies fileOffset bytes into the entry. positionMask limits the positions
// targets are relative to: all ones for RAR 2.9, 16 MB for RAR 5.
void UndoX86Branches(std::span<std::uint8_t> data, std::uint32_t fileOffset, bool jumpsToo, std::uint32_t positionMask);

}  // namespace zi::unrar
