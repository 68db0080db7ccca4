// RarWriteFuzzHarness.cpp — the encoder's invariants, whatever the data: exact round trips through the
// reader's decoder, solid entries in turn, and a bound on growth.
#include "tests/fuzz/RarWriteFuzzHarness.h"

#include <cstdlib>
#include <span>
#include <vector>

#include "rarwrite/encode/Rar5Encoder.h"
#include "tests/support/DecoderStreams.h"
#include "unrar/decode/rar5/Rar5Decoder.h"

namespace zi::test {
namespace {

constexpr std::size_t kOptionBytes = 4;
constexpr std::uint64_t kDictionary = std::uint64_t{1} << 20;

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

void RunRarWriteFuzzInput(const std::uint8_t* data, std::size_t size) {
  if (size < kOptionBytes) return;
  const unsigned level = 1 + data[0] % rarwrite::kMaxLevel;
  // A planned window smaller than the data makes the encoder drop history as it goes.
  const std::uint64_t planned = std::uint64_t{data[1]} << 8;
  const std::size_t parts = 1 + data[2] % 4;
  const std::span<const std::uint8_t> rest(data + kOptionBytes, size - kOptionBytes);

  rarwrite::Rar5Encoder encoder(rarwrite::kLevels[level], kDictionary, planned);
  unrar::Rar5Decoder decoder;
  const std::size_t step = rest.size() / parts + 1;
  bool solid = false;
  for (std::size_t at = 0; at < rest.size(); at += step) {
    const std::span<const std::uint8_t> entry = rest.subspan(at, std::min(step, rest.size() - at));
    const std::string packed = encoder.Encode(entry, solid);
    Require(packed.size() <= entry.size() + entry.size() / 8 + 1024);
    MemoryInput input(std::vector<std::uint8_t>(packed.begin(), packed.end()));
    TextOutput output;
    const unrar::DecoderProperties properties{unrar::AlgorithmVersion::Rar50, level, kDictionary, solid, entry.size()};
    Require(decoder.Decode(properties, input, output) == unrar::DecodeResult::Ok);
    Require(output.text == std::string(entry.begin(), entry.end()));
    solid = true;
  }
}

}  // namespace zi::test
