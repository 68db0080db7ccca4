// RarWriteFuzzHarness.h — one fuzz input packed by the RAR writer's encoder and unpacked by our decoder.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zi::test {

// The first bytes choose the level, the window the encoder plans for and where the rest splits into entries
// of one solid run; every entry must decode to its bytes exactly, and pack to at most a little more than it
// holds. Aborts when an invariant breaks; returns normally otherwise.
void RunRarWriteFuzzInput(const std::uint8_t* data, std::size_t size);

}  // namespace zi::test
