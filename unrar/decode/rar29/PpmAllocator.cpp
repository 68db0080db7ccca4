// PpmAllocator.cpp — free lists by block size, splitting, and gluing neighbouring free blocks.
#include "unrar/decode/rar29/PpmAllocator.h"

#include <new>

namespace zi::unrar {
namespace {

// Block sizes in units: 1-4, then steps of 2, 3 and finally 4 up to 128.
struct SizeClasses {
  std::array<std::uint8_t, 38> units{};
  std::array<std::uint8_t, 128> index{};

  constexpr SizeClasses() {
    unsigned k = 0;
    for (unsigned i = 0; i < 38; ++i) {
      unsigned step = i >= 12 ? 4 : (i >> 2) + 1;
      while (step--) index[k++] = static_cast<std::uint8_t>(i);
      units[i] = static_cast<std::uint8_t>(k);
    }
  }
};

constexpr SizeClasses kClasses;
constexpr std::uint32_t kTextStart = PpmAllocator::kUnitSize;  // keeps offset 0 free for null
constexpr std::uint16_t kFreeStamp = 0xFFFF;

std::uint32_t Bytes(std::uint32_t units) { return units * PpmAllocator::kUnitSize; }
unsigned IndexOf(std::uint32_t units) { return kClasses.index[units - 1]; }
std::uint32_t UnitsOf(unsigned index) { return kClasses.units[index]; }

}  // namespace

bool PpmAllocator::Allocate(std::uint32_t size) {
  if (heap_ && size_ == size) return true;
  Release();
  try {
    // Not cleared: the model reads only what it wrote, and a large model is then paid for as it grows.
    heap_ = std::make_unique_for_overwrite<std::uint8_t[]>(std::size_t{kTextStart} + size + 2 * kUnitSize);
  } catch (const std::bad_alloc&) {
    return false;
  }
  size_ = size;
  sentinel_ = kTextStart + size + kUnitSize;
  return true;
}

void PpmAllocator::Release() {
  heap_.reset();
  size_ = 0;
}

void PpmAllocator::Restart() {
  freeList_.fill(0);
  text = kTextStart;
  hiUnit_ = kTextStart + size_;
  loUnit_ = unitsStart_ = hiUnit_ - Bytes(size_ / 8 / kUnitSize * 7);
  glueCount_ = 0;
}

std::uint16_t PpmAllocator::Stamp(std::uint32_t node) const {
  std::uint16_t v;
  std::memcpy(&v, heap_.get() + node, 2);
  return v;
}
std::uint16_t PpmAllocator::NodeUnits(std::uint32_t node) const {
  std::uint16_t v;
  std::memcpy(&v, heap_.get() + node + 2, 2);
  return v;
}
std::uint32_t PpmAllocator::Next(std::uint32_t node) const {
  std::uint32_t v;
  std::memcpy(&v, heap_.get() + node + 4, 4);
  return v;
}
std::uint32_t PpmAllocator::Prev(std::uint32_t node) const {
  std::uint32_t v;
  std::memcpy(&v, heap_.get() + node + 8, 4);
  return v;
}
void PpmAllocator::SetStamp(std::uint32_t node, std::uint16_t v) { std::memcpy(heap_.get() + node, &v, 2); }
void PpmAllocator::SetNodeUnits(std::uint32_t node, std::uint16_t v) { std::memcpy(heap_.get() + node + 2, &v, 2); }
void PpmAllocator::SetNext(std::uint32_t node, std::uint32_t v) { std::memcpy(heap_.get() + node + 4, &v, 4); }
void PpmAllocator::SetPrev(std::uint32_t node, std::uint32_t v) { std::memcpy(heap_.get() + node + 8, &v, 4); }

void PpmAllocator::Unlink(std::uint32_t node) {
  SetNext(Prev(node), Next(node));
  SetPrev(Next(node), Prev(node));
}

void PpmAllocator::InsertNode(std::uint32_t node, unsigned index) {
  SetNext(node, freeList_[index]);
  freeList_[index] = node;
}

std::uint32_t PpmAllocator::RemoveNode(unsigned index) {
  const std::uint32_t node = freeList_[index];
  freeList_[index] = Next(node);
  return node;
}

void PpmAllocator::SplitBlock(std::uint32_t block, unsigned oldIndex, unsigned newIndex) {
  std::uint32_t diff = UnitsOf(oldIndex) - UnitsOf(newIndex);
  std::uint32_t p = block + Bytes(UnitsOf(newIndex));
  unsigned i = IndexOf(diff);
  if (UnitsOf(i) != diff) {
    InsertNode(p, --i);
    p += Bytes(UnitsOf(i));
    diff -= UnitsOf(i);
  }
  InsertNode(p, IndexOf(diff));
}

// Every free block into one list, neighbours in memory merged, then the merged
// blocks cut back into the size classes.
void PpmAllocator::GlueFreeBlocks() {
  const std::uint32_t head = sentinel_;
  SetNext(head, head);
  SetPrev(head, head);
  if (loUnit_ != hiUnit_) SetStamp(loUnit_, 0);
  for (unsigned i = 0; i < kIndexCount; ++i) {
    while (freeList_[i] != 0) {
      const std::uint32_t p = RemoveNode(i);
      SetPrev(p, head);
      SetNext(p, Next(head));
      SetPrev(Next(head), p);
      SetNext(head, p);
      SetStamp(p, kFreeStamp);
      SetNodeUnits(p, static_cast<std::uint16_t>(UnitsOf(i)));
    }
  }
  for (std::uint32_t p = Next(head); p != head; p = Next(p)) {
    for (;;) {
      const std::uint32_t q = p + Bytes(NodeUnits(p));
      if (Stamp(q) != kFreeStamp || NodeUnits(p) + NodeUnits(q) >= 0x10000) break;
      Unlink(q);
      SetNodeUnits(p, static_cast<std::uint16_t>(NodeUnits(p) + NodeUnits(q)));
    }
  }
  for (std::uint32_t p = Next(head); p != head; p = Next(head)) {
    Unlink(p);
    std::uint32_t units = NodeUnits(p);
    for (; units > 128; units -= 128, p += Bytes(128)) InsertNode(p, kIndexCount - 1);
    unsigned i = IndexOf(units);
    if (UnitsOf(i) != units) {
      const std::uint32_t rest = units - UnitsOf(--i);
      InsertNode(p + Bytes(units - rest), rest - 1);
    }
    InsertNode(p, i);
  }
}

std::uint32_t PpmAllocator::AllocUnitsRare(unsigned index) {
  if (glueCount_ == 0) {
    glueCount_ = 255;
    GlueFreeBlocks();
    if (freeList_[index] != 0) return RemoveNode(index);
  }
  unsigned i = index;
  do {
    if (++i == kIndexCount) {
      --glueCount_;
      const std::uint32_t bytes = Bytes(UnitsOf(index));
      if (unitsStart_ - text > bytes) {
        unitsStart_ -= bytes;
        return unitsStart_;
      }
      return 0;
    }
  } while (freeList_[i] == 0);
  const std::uint32_t block = RemoveNode(i);
  SplitBlock(block, i, index);
  return block;
}

std::uint32_t PpmAllocator::AllocContext() {
  if (hiUnit_ != loUnit_) return hiUnit_ -= kUnitSize;
  if (freeList_[0] != 0) return RemoveNode(0);
  return AllocUnitsRare(0);
}

std::uint32_t PpmAllocator::AllocUnits(std::uint32_t units) {
  const unsigned index = IndexOf(units);
  if (freeList_[index] != 0) return RemoveNode(index);
  const std::uint32_t bytes = Bytes(UnitsOf(index));
  if (hiUnit_ - loUnit_ >= bytes) {
    const std::uint32_t block = loUnit_;
    loUnit_ += bytes;
    return block;
  }
  return AllocUnitsRare(index);
}

std::uint32_t PpmAllocator::ExpandUnits(std::uint32_t block, std::uint32_t units) {
  const unsigned oldIndex = IndexOf(units);
  if (oldIndex == IndexOf(units + 1)) return block;
  const std::uint32_t moved = AllocUnits(units + 1);
  if (moved != 0) {
    std::memcpy(At(moved), At(block), Bytes(units));
    InsertNode(block, oldIndex);
  }
  return moved;
}

std::uint32_t PpmAllocator::ShrinkUnits(std::uint32_t block, std::uint32_t units, std::uint32_t newUnits) {
  const unsigned oldIndex = IndexOf(units);
  const unsigned newIndex = IndexOf(newUnits);
  if (oldIndex == newIndex) return block;
  if (freeList_[newIndex] != 0) {
    const std::uint32_t moved = RemoveNode(newIndex);
    std::memcpy(At(moved), At(block), Bytes(newUnits));
    InsertNode(block, oldIndex);
    return moved;
  }
  SplitBlock(block, oldIndex, newIndex);
  return block;
}

void PpmAllocator::FreeUnits(std::uint32_t block, std::uint32_t units) { InsertNode(block, IndexOf(units)); }

}  // namespace zi::unrar
