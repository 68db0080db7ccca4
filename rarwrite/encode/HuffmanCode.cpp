// HuffmanCode.cpp — a two-queue Huffman merge over sorted counts; too deep a tree flattens the counts and retries.
#include "rarwrite/encode/HuffmanCode.h"

#include <algorithm>

namespace zi::rarwrite {
namespace {

// Depths of the leaves of a Huffman tree over counts sorted ascending (at least two).
std::vector<unsigned> LeafDepths(const std::vector<std::uint64_t>& sorted) {
  const std::size_t n = sorted.size();
  std::vector<std::uint64_t> weight(sorted);
  // Leaves take the indexes 0 to n - 1 and merged nodes those from n on; a tree of n leaves has 2n
  // - 1 nodes.
  weight.resize(2 * n - 1);
  std::vector<std::size_t> parent(2 * n - 1, 0);
  std::size_t leaf = 0, inner = n, made = n;
  const auto takeSmallest = [&]() {
    // Merged weights are made in ascending order, so the smallest node is at the front of one of
    // the two queues. On a tie the leaf goes first, which keeps the tree shallower.
    if (leaf < n && (inner == made || weight[leaf] <= weight[inner])) return leaf++;
    return inner++;
  };
  for (; made < 2 * n - 1; ++made) {
    const std::size_t a = takeSmallest();
    const std::size_t b = takeSmallest();
    weight[made] = weight[a] + weight[b];
    parent[a] = parent[b] = made;
  }
  std::vector<unsigned> depth(2 * n - 1, 0);
  // A parent has a higher index than its children, so going down from the root finds its depth
  // ready. Counts 1, 1, 2 give depths 2, 2, 1.
  for (std::size_t i = 2 * n - 1; i-- > 0;) depth[i] = i == 2 * n - 2 ? 0 : depth[parent[i]] + 1;
  depth.resize(n);
  return depth;
}

std::vector<std::uint32_t> CanonicalCodes(const std::vector<std::uint8_t>& lengths, unsigned maxBits) {
  std::vector<std::uint32_t> codes(lengths.size(), 0);
  std::uint32_t code = 0;
  // Moving to the next length appends a zero bit to the running code. Lengths 2, 2, 1 give the
  // codes 10, 11 and 0.
  for (unsigned length = 1; length <= maxBits; ++length, code <<= 1) {
    for (std::size_t s = 0; s < lengths.size(); ++s) {
      if (lengths[s] == length) codes[s] = code++;
    }
  }
  return codes;
}

}  // namespace

HuffmanCode HuffmanCode::FromCounts(std::span<const std::uint32_t> counts, unsigned maxBits) {
  HuffmanCode code;
  code.lengths.assign(counts.size(), 0);
  std::vector<std::size_t> used;
  for (std::size_t s = 0; s < counts.size(); ++s) {
    if (counts[s] > 0) used.push_back(s);
  }
  if (used.size() == 1) code.lengths[used[0]] = 1;
  if (used.size() >= 2) {
    std::vector<std::uint64_t> weight(counts.size());
    for (const std::size_t s : used) weight[s] = counts[s];
    // Ends only if maxBits has room for the used symbols: repeated flattening brings the weights
    // down to 1 or 2, which gives a nearly even tree.
    for (;;) {
      std::stable_sort(used.begin(), used.end(), [&](std::size_t a, std::size_t b) { return weight[a] < weight[b]; });
      std::vector<std::uint64_t> sorted;
      for (const std::size_t s : used) sorted.push_back(weight[s]);
      const std::vector<unsigned> depth = LeafDepths(sorted);
      if (*std::max_element(depth.begin(), depth.end()) <= maxBits) {
        for (std::size_t i = 0; i < used.size(); ++i) code.lengths[used[i]] = static_cast<std::uint8_t>(depth[i]);
        break;
      }
      // Halving brings rare and common symbols closer until the tree fits.
      for (const std::size_t s : used) weight[s] = (weight[s] >> 1) + 1;
    }
  }
  code.codes = CanonicalCodes(code.lengths, maxBits);
  return code;
}

}  // namespace zi::rarwrite
