// Blake2sp.cpp — the input is dealt out in 64-byte blocks round-robin to the eight leaves.
#include "unrar/checksum/Blake2sp.h"

#include <algorithm>

namespace zi::unrar {
namespace {

// Hashes a stream as a two-level tree: Update feeds the leaves, and Final hashes their digests in
// leaf order into a root. Final finishes the leaves, so it can be called only once.
constexpr std::uint8_t kFanout = 8;
constexpr std::uint8_t kDepth = 2;

Blake2s Leaf(std::size_t index, std::size_t count) {
  // The index makes each leaf's starting state distinct, and the last leaf carries the last-node
  // flag.
  return Blake2s({kFanout, kDepth, index, 0, kBlake2sDigestSize, index == count - 1});
}

template <std::size_t... I>
std::array<Blake2s, sizeof...(I)> MakeLeaves(std::index_sequence<I...>) {
  return {Leaf(I, sizeof...(I))...};
}

}  // namespace

Blake2sp::Blake2sp() : leaves_(MakeLeaves(std::make_index_sequence<kLeaves>{})) {}

void Blake2sp::Update(const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    // The fill level lasts across calls: after 100 bytes, leaf 1 holds 36 and takes the next 28.
    const std::size_t n = std::min(size, kBlake2sBlockSize - leafFilled_);
    leaves_[leaf_].Update(p, n);
    p += n;
    size -= n;
    leafFilled_ += n;
    if (leafFilled_ == kBlake2sBlockSize) {
      leafFilled_ = 0;
      leaf_ = (leaf_ + 1) % kLeaves;
    }
  }
}

Blake2sDigest Blake2sp::Final() {
  Blake2s root({kFanout, kDepth, 0, 1, kBlake2sDigestSize, true});
  for (Blake2s& leaf : leaves_) {
    const Blake2sDigest digest = leaf.Final();
    root.Update(digest.data(), digest.size());
  }
  return root.Final();
}

}  // namespace zi::unrar
