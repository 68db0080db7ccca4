// PpmAllocator.h — the PPMd model's memory: a text area growing up, 12-byte units handed out below it.
//
// The model's behaviour depends on exactly when this memory runs out (it then
// starts afresh), so the allocator keeps the archiver's layout to the unit:
// free lists by block size, blocks glued together when a list runs dry.
// Everything is addressed by 32-bit offsets into one buffer; offset 0 is null.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace zi::unrar {

class PpmAllocator {
 public:
  static constexpr std::uint32_t kUnitSize = 12;

  // Makes room for a model of size bytes; false when the memory cannot be had.
  bool Allocate(std::uint32_t size);
  void Release();
  bool Allocated() const { return heap_ != nullptr; }

  // Empties everything: the text area starts at the bottom, the units above it.
  void Restart();

  std::uint32_t AllocContext();
  std::uint32_t AllocUnits(std::uint32_t units);
  // Moves a block of units one unit larger; 0 when no memory is left.
  std::uint32_t ExpandUnits(std::uint32_t block, std::uint32_t units);
  std::uint32_t ShrinkUnits(std::uint32_t block, std::uint32_t units, std::uint32_t newUnits);
  void FreeUnits(std::uint32_t block, std::uint32_t units);

  std::uint8_t* At(std::uint32_t offset) { return heap_.get() + offset; }

  // The text area: the model's recent symbols, below the units.
  std::uint32_t text = 0;
  std::uint32_t TextEnd() const { return unitsStart_; }

 private:
  static constexpr unsigned kIndexCount = 38;

  std::uint32_t AllocUnitsRare(unsigned index);
  void InsertNode(std::uint32_t node, unsigned index);
  std::uint32_t RemoveNode(unsigned index);
  void SplitBlock(std::uint32_t block, unsigned oldIndex, unsigned newIndex);
  void GlueFreeBlocks();

  std::uint16_t Stamp(std::uint32_t node) const;
  std::uint16_t NodeUnits(std::uint32_t node) const;
  std::uint32_t Next(std::uint32_t node) const;
  std::uint32_t Prev(std::uint32_t node) const;
  void SetStamp(std::uint32_t node, std::uint16_t v);
  void SetNodeUnits(std::uint32_t node, std::uint16_t v);
  void SetNext(std::uint32_t node, std::uint32_t v);
  void SetPrev(std::uint32_t node, std::uint32_t v);
  void Unlink(std::uint32_t node);

  std::unique_ptr<std::uint8_t[]> heap_;
  std::uint32_t size_ = 0;
  std::uint32_t sentinel_ = 0;  // list head while gluing, past the model's area
  std::uint32_t unitsStart_ = 0;
  std::uint32_t loUnit_ = 0;
  std::uint32_t hiUnit_ = 0;
  unsigned glueCount_ = 0;
  std::array<std::uint32_t, kIndexCount> freeList_{};
};

}  // namespace zi::unrar
