// PpmModel.cpp — symbol decoding in the current context, escapes to shorter ones, and the model's growth.
//
// Layout in the allocator's memory, as the archiver has it (the model's memory use must match):
// a context is 12 bytes: symbol count (2), frequency sum (2), statistics (4), suffix (4); with one
// symbol its state sits in place of the frequency sum and statistics. A state is 6 bytes:
// symbol, frequency, successor (4).
#include "unrar/decode/rar29/PpmModel.h"

#include <algorithm>
#include <cstring>

namespace zi::unrar {
namespace {

// A frequency is one byte. States pass this limit by at most 4 before Rescale runs, and Rescale
// adds another 4, so the peak of 132 still fits.
constexpr unsigned kMaxFreq = 124;
constexpr unsigned kIntervalBits = 7;
constexpr unsigned kBinScale = 1u << 14;
// Bounds the chain array in CreateSuccessors. The largest order the block header can ask for is 16
// + (32 - 16) * 3 = 64.
constexpr int kMaxOrder = 64;
constexpr std::ptrdiff_t kStateSize = 6;

// ns2BSIndx holds even values only, which leaves bit 0 of the binSumm_ column for prevSuccess_.
// hb2Flag marks symbols from 0x40 up with 8, a column bit of its own.
struct Tables {
  std::uint8_t ns2Indx[256]{};
  std::uint8_t ns2BSIndx[256]{};
  std::uint8_t hb2Flag[256]{};

  constexpr Tables() {
    ns2BSIndx[0] = 0;
    ns2BSIndx[1] = 2;
    for (int i = 2; i < 11; ++i) ns2BSIndx[i] = 4;
    for (int i = 11; i < 256; ++i) ns2BSIndx[i] = 6;
    int i = 0;
    for (; i < 3; ++i) ns2Indx[i] = static_cast<std::uint8_t>(i);
    // Value m covers a run one longer than the value before it: 3 once, 4 for indexes 4 and 5, 5
    // for 6 to 8. The last run, value 24, ends exactly at index 255, so results fit the 25 rows of
    // see_.
    for (int m = i, k = 1; i < 256; ++i) {
      ns2Indx[i] = static_cast<std::uint8_t>(m);
      if (--k == 0) k = ++m - 2;
    }
    for (int j = 0x40; j < 256; ++j) hb2Flag[j] = 8;
  }
};

constexpr Tables kTables;
constexpr std::uint16_t kInitBinEsc[8] = {0x3CDD, 0x1F3F, 0x59BF, 0x48F3, 0x64A1, 0x5ABC, 0x6632, 0x6051};
constexpr std::uint8_t kExpEscape[16] = {25, 14, 9, 7, 5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 2};

// Fields go through memcpy because a 6-byte state puts its 4-byte successor at offset 2, where an
// aligned access is not guaranteed.
std::uint16_t Load16(const std::uint8_t* p) {
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
std::uint32_t Load32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
void Store16(std::uint8_t* p, unsigned v) {
  const auto x = static_cast<std::uint16_t>(v);
  std::memcpy(p, &x, 2);
}
void Store32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

// Context fields.
unsigned NumStats(const std::uint8_t* c) { return Load16(c); }
unsigned SummFreq(const std::uint8_t* c) { return Load16(c + 2); }
std::uint32_t StatsRef(const std::uint8_t* c) { return Load32(c + 4); }
std::uint32_t Suffix(const std::uint8_t* c) { return Load32(c + 8); }
void SetNumStats(std::uint8_t* c, unsigned v) { Store16(c, v); }
void SetSummFreq(std::uint8_t* c, unsigned v) { Store16(c + 2, v); }
void SetStatsRef(std::uint8_t* c, std::uint32_t v) { Store32(c + 4, v); }
void SetSuffix(std::uint8_t* c, std::uint32_t v) { Store32(c + 8, v); }
// The lone state overlaps the frequency sum and the statistics reference. Load whichever is still
// needed before writing the other; the suffix at offset 8 is untouched.
std::uint8_t* OneState(std::uint8_t* c) { return c + 2; }

// State fields: [0] symbol, [1] frequency.
std::uint32_t Successor(const std::uint8_t* s) { return Load32(s + 2); }
void SetSuccessor(std::uint8_t* s, std::uint32_t v) { Store32(s + 2, v); }

void SwapStates(std::uint8_t* a, std::uint8_t* b) {
  std::uint8_t t[kStateSize];
  std::memcpy(t, a, kStateSize);
  std::memcpy(a, b, kStateSize);
  std::memcpy(b, t, kStateSize);
}

// The rounded 1/128 step of a binary probability. From 8192 the step is 64, so a hit gives 8192 +
// 128 - 64 = 8256 and a miss 8128. The rounding stops the value short of both 0 and kBinScale, so
// either outcome stays codable.
unsigned BinMean(unsigned prob) { return (prob + (1u << (kIntervalBits - 2))) >> kIntervalBits; }

}  // namespace

// Takes the escape estimate out of the running sum and returns it, at least 1 so that an escape
// always has some range. With summ 80 and shift 3 it returns 10 and leaves 70; DecodeMasked adds
// the whole scale back if an escape follows.
unsigned PpmModel::See::Mean() {
  const unsigned r = summ >> shift;
  summ = static_cast<std::uint16_t>(summ - r);
  return r + (r == 0);
}

// Lengthens the averaging period as evidence gathers: doubling summ while raising shift keeps the
// mean. Starting at shift 3 and count 4, the next counts are 24, 48, 96 and 192, after which shift
// is 7 and nothing changes any more.
void PpmModel::See::Update() {
  if (shift < kIntervalBits && --count == 0) {
    summ = static_cast<std::uint16_t>(summ * 2);
    count = static_cast<std::uint8_t>(3u << shift++);
  }
}

std::uint8_t* PpmModel::Stats(std::uint32_t c) { return memory_.At(StatsRef(Ctx(c))); }

PpmModel::StateValue PpmModel::LoadState(const std::uint8_t* s) const { return {s[0], s[1], Successor(s)}; }

void PpmModel::StoreState(std::uint8_t* s, const StateValue& v) {
  s[0] = v.symbol;
  s[1] = v.freq;
  SetSuccessor(s, v.successor);
}

// A symbol is masked when its entry equals escCount_, so raising the counter unmasks everything at
// once. Entries are cleared to 0, hence the counter must start at 1.
void PpmModel::ClearMask() {
  std::memset(charMask_, 0, sizeof charMask_);
  escCount_ = 1;
}

bool PpmModel::Start(int maxOrder, std::uint32_t memoryBytes) {
  if (!memory_.Allocate(memoryBytes)) return false;
  maxOrder_ = maxOrder;
  // With shift already at kIntervalBits, Update leaves this entry alone. It stands in for contexts
  // of 256 symbols, which need no escape estimate.
  dummySee_ = {0, kIntervalBits, 64};
  Restart();
  return true;
}

// Rebuilds the model with a single root context. UpdateModel also comes here when memory runs out,
// so every earlier offset and state pointer is void afterwards.
void PpmModel::Restart() {
  ClearMask();
  memory_.Restart();
  initRL_ = -std::min(maxOrder_, 12) - 1;
  minContext_ = maxContext_ = memory_.AllocContext();
  std::uint8_t* root = Ctx(minContext_);
  SetSuffix(root, 0);
  orderFall_ = maxOrder_;
  SetNumStats(root, 256);
  // 256 symbols of frequency 1, plus 1 for the escape.
  SetSummFreq(root, 257);
  // One unit holds two states.
  const std::uint32_t stats = memory_.AllocUnits(256 / 2);
  SetStatsRef(root, stats);
  foundState_ = memory_.At(stats);
  for (unsigned i = 0; i < 256; ++i) StoreState(foundState_ + i * kStateSize, {static_cast<std::uint8_t>(i), 1, 0});
  runLength_ = initRL_;
  prevSuccess_ = 0;
  for (unsigned i = 0; i < 128; ++i) {
    for (unsigned k = 0; k < 8; ++k) {
      // k covers the three low column bits, prevSuccess_ and the ns2BSIndx value; the eight
      // columns that differ only in higher bits start out equal.
      for (unsigned m = 0; m < 64; m += 8)
        binSumm_[i][k + m] = static_cast<std::uint16_t>(kBinScale - kInitBinEsc[k] / (i + 2));
    }
  }
  for (unsigned i = 0; i < 25; ++i) {
    for (See& s : see_[i]) s = {static_cast<std::uint16_t>((5 * i + 10) << (kIntervalBits - 4)), kIntervalBits - 4, 4};
  }
}

int PpmModel::DecodeChar(PpmRangeDecoder& rc) {
  // Between calls foundState_ holds the previous symbol, which the next decode reads. It is null
  // here only after a call that failed following an escape.
  if (!foundState_) return -1;
  if (NumStats(Ctx(minContext_)) != 1) {
    if (!DecodeFirst(rc)) return -1;
  } else {
    DecodeBinary(rc);
  }
  while (!foundState_) {
    if (rc.Exhausted()) return -1;
    // A suffix context with exactly numMasked_ symbols offers nothing that has not been ruled out
    // already, so it is passed over without reading input. orderFall_ counts each step down.
    do {
      ++orderFall_;
      minContext_ = Suffix(Ctx(minContext_));
      // The root has no suffix, so an escape from it leaves nowhere to look.
      if (minContext_ == 0) return -1;
    } while (NumStats(Ctx(minContext_)) == numMasked_);
    if (!DecodeMasked(rc)) return -1;
  }
  // Read before NextContext, which may restart the model and point foundState_ at another state.
  const int symbol = foundState_[0];
  NextContext();
  return rc.Exhausted() ? -1 : symbol;
}

// A context with several symbols, none of them masked yet.
bool PpmModel::DecodeFirst(PpmRangeDecoder& rc) {
  std::uint8_t* mc = Ctx(minContext_);
  const unsigned summ = SummFreq(mc);
  std::uint8_t* s = Stats(minContext_);
  // The counts run through the states in order and end with the escape's share. With frequencies 5
  // and 3 and a sum of 10, counts 0 to 4 give the first symbol, 5 to 7 the second, and 8 and 9 an
  // escape.
  const std::uint32_t count = rc.Threshold(summ);
  if (count >= summ) return false;
  unsigned hi = s[1];
  if (count < hi) {
    rc.Decode(0, hi);
    // The first symbol counts as a predicted success only if it holds more than half of the sum.
    prevSuccess_ = 2 * hi > summ;
    runLength_ += prevSuccess_;
    foundState_ = s;
    s[1] = static_cast<std::uint8_t>(hi + 4);
    SetSummFreq(mc, summ + 4);
    if (hi + 4 > kMaxFreq) Rescale();
    return true;
  }
  prevSuccess_ = 0;
  const unsigned numStats = NumStats(mc);
  for (unsigned i = 1; i < numStats; ++i) {
    s += kStateSize;
    hi += s[1];
    if (hi > count) {
      rc.Decode(hi - s[1], s[1]);
      Update1(s);
      return true;
    }
  }
  // foundState_ still points at the previous symbol here, so this must come before it is cleared.
  hiBitsFlag_ = kTables.hb2Flag[foundState_[0]];
  rc.Decode(hi, summ - hi);
  numMasked_ = numStats;
  foundState_ = nullptr;
  const std::uint8_t* stats = Stats(minContext_);
  for (unsigned i = 0; i < numStats; ++i) Mask(stats[i * kStateSize]);
  return true;
}

// A context with one symbol: a binary decision with adaptive probability.
void PpmModel::DecodeBinary(PpmRangeDecoder& rc) {
  std::uint8_t* mc = Ctx(minContext_);
  std::uint8_t* rs = OneState(mc);
  hiBitsFlag_ = kTables.hb2Flag[foundState_[0]];
  // The clamp keeps the table index within 0 to 255.
  const unsigned suffixStats = std::clamp(NumStats(Ctx(Suffix(mc))), 1u, 256u);
  // The row is the frequency less one. The column adds separate bits: 0 for the last success, 1
  // and 2 for the suffix's size, 3 and 4 for the previous and the predicted symbol being 0x40 or
  // more, and 5 for a negative runLength_, taken from its sign bit.
  std::uint16_t& prob = binSumm_[rs[1] - 1][prevSuccess_ + kTables.ns2BSIndx[suffixStats - 1] + hiBitsFlag_ +
                                            2 * kTables.hb2Flag[rs[0]] + ((runLength_ >> 26) & 0x20)];
  if (rc.ThresholdShift(14) < prob) {
    rc.Decode(0, prob);
    foundState_ = rs;
    // Stopping at 128 keeps the row index inside binSumm_.
    rs[1] = static_cast<std::uint8_t>(rs[1] + (rs[1] < 128));
    prob = static_cast<std::uint16_t>(prob + (1u << kIntervalBits) - BinMean(prob));
    prevSuccess_ = 1;
    ++runLength_;
    return;
  }
  rc.Decode(prob, kBinScale - prob);
  prob = static_cast<std::uint16_t>(prob - BinMean(prob));
  // Kept for UpdateContexts, which puts it into the frequency sum when a one-symbol context gains
  // its second symbol.
  initEsc_ = kExpEscape[prob >> 10];
  numMasked_ = 1;
  Mask(rs[0]);
  prevSuccess_ = 0;
  foundState_ = nullptr;
}

// A shorter context after an escape: the symbols already ruled out are masked.
bool PpmModel::DecodeMasked(PpmRangeDecoder& rc) {
  std::uint8_t* mc = Ctx(minContext_);
  const unsigned numStats = NumStats(mc);
  // The number of symbols not yet masked; DecodeChar has skipped the contexts where it would be 0.
  const unsigned diff = numStats - numMasked_;
  See* see = &dummySee_;
  std::uint32_t scale = 1;
  if (numStats != 256) {
    const int suffixStats = static_cast<int>(NumStats(Ctx(Suffix(mc))));
    // The row grows with the number of unmasked symbols. The column combines three yes-or-no tests
    // worth 1, 2 and 4 with hiBitsFlag_, worth 8, giving 16 columns.
    see = &see_[kTables.ns2Indx[std::min(diff - 1, 255u)]]
               [(static_cast<int>(diff) < suffixStats - static_cast<int>(numStats)) +
                2 * (SummFreq(mc) < 11 * numStats) + 4 * (numMasked_ > diff) + hiBitsFlag_];
    scale = see->Mean();
  }
  std::uint8_t* candidates[256];
  unsigned n = 0;
  std::uint32_t hi = 0;
  std::uint8_t* s = Stats(minContext_);
  for (unsigned i = 0; i < numStats && n < diff; ++i, s += kStateSize) {
    if (Masked(s[0])) continue;
    hi += s[1];
    candidates[n++] = s;
  }
  if (n == 0) return false;
  // The escape estimate sits above the candidates. With frequencies 4 and 2 and an estimate of 3
  // the scale is 9: counts 0 to 3 and 4 to 5 pick a symbol, 6 to 8 escape.
  scale += hi;
  const std::uint32_t count = rc.Threshold(scale);
  if (count >= scale) return false;
  if (count < hi) {
    unsigned k = 0;
    std::uint32_t sum = candidates[0][1];
    while (sum <= count) sum += candidates[++k][1];
    s = candidates[k];
    rc.Decode(sum - s[1], s[1]);
    see->Update();
    Update2(s);
    return true;
  }
  rc.Decode(hi, scale - hi);
  for (unsigned i = 0; i < n; ++i) Mask(candidates[i][0]);
  // An escape raises the estimate for similar contexts by more than Mean took out.
  see->summ = static_cast<std::uint16_t>(see->summ + scale);
  numMasked_ = numStats;
  return true;
}

// Takes a state other than the first, since it looks at the one before. A single swap keeps
// frequent symbols near the front. Without a swap the frequency is no higher than its neighbour's,
// which is within kMaxFreq, so only a swapped state needs the limit check.
void PpmModel::Update1(std::uint8_t* s) {
  foundState_ = s;
  s[1] = static_cast<std::uint8_t>(s[1] + 4);
  std::uint8_t* mc = Ctx(minContext_);
  SetSummFreq(mc, SummFreq(mc) + 4);
  if (s[1] > (s - kStateSize)[1]) {
    SwapStates(s, s - kStateSize);
    foundState_ = s - kStateSize;
    if (foundState_[1] > kMaxFreq) Rescale();
  }
}

void PpmModel::Update2(std::uint8_t* s) {
  foundState_ = s;
  s[1] = static_cast<std::uint8_t>(s[1] + 4);
  std::uint8_t* mc = Ctx(minContext_);
  SetSummFreq(mc, SummFreq(mc) + 4);
  if (s[1] > kMaxFreq) Rescale();
  // Starts a new mask generation. When the byte wraps to 0, old marks could match again, so the
  // table is cleared.
  if (++escCount_ == 0) ClearMask();
  runLength_ = initRL_;
}

// Halves every frequency of the current context, keeps the states sorted, drops those left at zero.
void PpmModel::Rescale() {
  std::uint8_t* mc = Ctx(minContext_);
  std::uint8_t* stats = Stats(minContext_);
  const unsigned oldStats = NumStats(mc);
  // Moves the found state to the front while the others keep their order. After halving it is
  // still the largest, so it stays there.
  for (std::uint8_t* p = foundState_; p != stats; p -= kStateSize) SwapStates(p, p - kStateSize);
  stats[1] = static_cast<std::uint8_t>(stats[1] + 4);
  SetSummFreq(mc, SummFreq(mc) + 4);
  // Becomes the escape's share once the loop has subtracted the other frequencies.
  int escFreq = static_cast<int>(SummFreq(mc)) - stats[1];
  // Rounds up below the top order, so a frequency of 1 stays 1. At orderFall_ 0 it becomes 0 and
  // the symbol is dropped.
  const int adder = orderFall_ != 0;
  stats[1] = static_cast<std::uint8_t>((stats[1] + adder) >> 1);
  unsigned summ = stats[1];
  std::uint8_t* p = stats;
  for (unsigned i = 1; i < oldStats; ++i) {
    p += kStateSize;
    escFreq -= p[1];
    p[1] = static_cast<std::uint8_t>((p[1] + adder) >> 1);
    summ += p[1];
    if (p[1] > (p - kStateSize)[1]) {
      const StateValue moving = LoadState(p);
      std::uint8_t* q = p;
      do {
        std::memcpy(q, q - kStateSize, kStateSize);
        q -= kStateSize;
      } while (q != stats && moving.freq > (q - kStateSize)[1]);
      StoreState(q, moving);
    }
  }
  unsigned numStats = oldStats;
  // Sorting has gathered the zeros at the end. The front state is never zero, which ends the scan.
  if (p[1] == 0) {
    unsigned zeros = 0;
    do {
      ++zeros;
      p -= kStateSize;
    } while (p[1] == 0);
    escFreq += static_cast<int>(zeros);
    numStats -= zeros;
    SetNumStats(mc, numStats);
    if (numStats == 1) {
      StateValue only = LoadState(stats);
      do {
        only.freq = static_cast<std::uint8_t>(only.freq - (only.freq >> 1));
        escFreq >>= 1;
      } while (escFreq > 1);
      // The units are freed before the state is stored, because the state overwrites the reference
      // to them.
      memory_.FreeUnits(StatsRef(mc), (oldStats + 1) >> 1);
      foundState_ = OneState(mc);
      StoreState(foundState_, only);
      return;
    }
  }
  // Keeps half of the escape share, rounded up: 5 becomes 3.
  escFreq -= escFreq >> 1;
  SetSummFreq(mc, summ + static_cast<unsigned>(escFreq));
  const unsigned oldUnits = (oldStats + 1) >> 1;
  const unsigned newUnits = (numStats + 1) >> 1;
  if (oldUnits != newUnits) SetStatsRef(mc, memory_.ShrinkUnits(StatsRef(mc), oldUnits, newUnits));
  // Shrinking may have moved the statistics, so the pointer is taken afresh.
  foundState_ = Stats(minContext_);
}

void PpmModel::NextContext() {
  const std::uint32_t successor = Successor(foundState_);
  // Successors above memory_.text are contexts; those at or below it are positions in the raw
  // text, for which UpdateModel must first build contexts.
  if (orderFall_ == 0 && successor > memory_.text) {
    minContext_ = maxContext_ = successor;
  } else {
    UpdateModel();
  }
}

// The contexts between the found state's context and the longest one that has
// no child for the symbol yet, each made with the symbol as its only state.
std::uint32_t PpmModel::CreateSuccessors(bool skip) {
  std::uint32_t c = minContext_;
  const std::uint32_t upBranch = Successor(foundState_);
  const std::uint8_t symbol = foundState_[0];
  std::uint8_t* chain[kMaxOrder];
  unsigned n = 0;
  // With skip set, the caller links the found state itself.
  if (!skip) chain[n++] = foundState_;
  while (Suffix(Ctx(c)) != 0) {
    c = Suffix(Ctx(c));
    std::uint8_t* s = OneState(Ctx(c));
    if (NumStats(Ctx(c)) != 1) {
      s = Stats(c);
      for (unsigned i = NumStats(Ctx(c)); s[0] != symbol; s += kStateSize) {
        if (--i == 0) return 0;
      }
    }
    // A different successor means this suffix already has a context for the symbol, and the new
    // ones hang below it.
    if (Successor(s) != upBranch) {
      c = Successor(s);
      break;
    }
    if (n == kMaxOrder) return 0;
    chain[n++] = s;
  }
  if (n == 0) return c;

  // The new contexts' only symbol is the text byte at upBranch, and its successor is the text
  // position after it.
  StateValue up{*memory_.At(upBranch), 0, upBranch + 1};
  std::uint8_t* cc = Ctx(c);
  if (NumStats(cc) != 1) {
    if (c <= memory_.text) return 0;
    std::uint8_t* s = Stats(c);
    for (unsigned i = NumStats(cc); s[0] != up.symbol; s += kStateSize) {
      if (--i == 0) return 0;
    }
    // Estimates the starting frequency from the symbol's share in the parent. For frequency 5, sum
    // 20 and 4 symbols, cf is 4 and s0 is 12; 8 is within 12 and 20 exceeds it, so the result is
    // 2.
    const std::uint32_t cf = s[1] - 1u;
    const std::uint32_t s0 = SummFreq(cc) - NumStats(cc) - cf;
    const std::uint32_t freq = 2 * cf <= s0 ? (5 * cf > s0) : (2 * cf + 3 * s0 - 1) / std::max(2 * s0, 1u);
    up.freq = static_cast<std::uint8_t>(1 + freq);
  } else {
    up.freq = OneState(cc)[1];
  }
  // Runs from the shortest context to the longest, so that each child becomes the suffix of the
  // next. The last one made is returned.
  do {
    const std::uint32_t child = memory_.AllocContext();
    if (child == 0) return 0;
    std::uint8_t* cx = Ctx(child);
    SetNumStats(cx, 1);
    StoreState(OneState(cx), up);
    SetSuffix(cx, c);
    SetSuccessor(chain[--n], child);
    c = child;
  } while (n != 0);
  return c;
}

void PpmModel::UpdateModel() {
  // A copy, because the steps below change states and may move them.
  const StateValue fs = LoadState(foundState_);
  const std::uint32_t suffix = Suffix(Ctx(minContext_));
  // A symbol still rare here is also raised in the next shorter context, where its state moves up
  // by at most one place.
  if (fs.freq < kMaxFreq / 4 && suffix != 0) {
    std::uint8_t* pc = Ctx(suffix);
    if (NumStats(pc) != 1) {
      std::uint8_t* p = Stats(suffix);
      if (p[0] != fs.symbol) {
        unsigned left = NumStats(pc);
        do {
          p += kStateSize;
        } while (p[0] != fs.symbol && --left > 1);
        if (p[1] >= (p - kStateSize)[1]) {
          SwapStates(p, p - kStateSize);
          p -= kStateSize;
        }
      }
      if (p[1] < kMaxFreq - 9) {
        p[1] = static_cast<std::uint8_t>(p[1] + 2);
        SetSummFreq(pc, SummFreq(pc) + 2);
      }
    } else {
      std::uint8_t* p = OneState(pc);
      p[1] = static_cast<std::uint8_t>(p[1] + (p[1] < 32));
    }
  }

  if (orderFall_ == 0) {
    minContext_ = maxContext_ = CreateSuccessors(true);
    if (minContext_ == 0) return Restart();
    SetSuccessor(foundState_, minContext_);
    return;
  }

  *memory_.At(memory_.text++) = fs.symbol;
  // New states point just past the byte appended above, until CreateSuccessors turns that position
  // into a context.
  std::uint32_t successor = memory_.text;
  if (memory_.text >= memory_.TextEnd()) return Restart();
  std::uint32_t fsSuccessor = fs.successor;
  if (fsSuccessor != 0) {
    if (fsSuccessor <= memory_.text) {
      fsSuccessor = CreateSuccessors(false);
      if (fsSuccessor == 0) return Restart();
    }
    // Back at full order, the new states share the real context instead of the text position, and
    // the appended byte is taken back if there are longer contexts to update.
    if (--orderFall_ == 0) {
      successor = fsSuccessor;
      memory_.text -= maxContext_ != minContext_;
    }
  } else {
    SetSuccessor(foundState_, successor);
    fsSuccessor = minContext_;
  }
  // Must run before the contexts are reassigned, since it walks from maxContext_ to minContext_.
  // On failure the restart discards the half-made changes.
  if (!UpdateContexts(fs, successor)) return Restart();
  maxContext_ = minContext_ = fsSuccessor;
}

// Adds the symbol to every context from the longest down to the one it was found in.
bool PpmModel::UpdateContexts(const StateValue& fs, std::uint32_t successor) {
  const unsigned ns = NumStats(Ctx(minContext_));
  // The found context's sum without one count per symbol and without the found symbol's excess
  // over 1.
  const std::uint32_t s0 = SummFreq(Ctx(minContext_)) - ns - (fs.freq - 1u);
  for (std::uint32_t c = maxContext_; c != minContext_; c = Suffix(Ctx(c))) {
    std::uint8_t* cc = Ctx(c);
    const unsigned ns1 = NumStats(cc);
    if (ns1 != 1) {
      // An even count fills its units completely, so one more state needs another unit.
      if ((ns1 & 1) == 0) {
        const std::uint32_t stats = memory_.ExpandUnits(StatsRef(cc), ns1 >> 1);
        if (stats == 0) return false;
        SetStatsRef(cc, stats);
      }
      const unsigned summ = SummFreq(cc);
      SetSummFreq(cc, summ + (2 * ns1 < ns) + 2 * ((4 * ns1 <= ns) & (summ <= 8 * ns1)));
    } else {
      const std::uint32_t stats = memory_.AllocUnits(1);
      if (stats == 0) return false;
      // Loaded before the reference and the sum are written over it.
      StateValue only = LoadState(OneState(cc));
      only.freq = only.freq < kMaxFreq / 4 - 1 ? static_cast<std::uint8_t>(only.freq * 2) : kMaxFreq - 4;
      StoreState(memory_.At(stats), only);
      SetStatsRef(cc, stats);
      SetSummFreq(cc, only.freq + static_cast<unsigned>(initEsc_) + (ns > 3));
    }
    const unsigned summ = SummFreq(cc);
    // Weighs the symbol's frequency in the found context against both sums. With fs.freq 3, summ
    // 10 and s0 20, cf is 96 and sf 30; 96 is under 180, over 30 and under 120, so the new
    // frequency is 2 and the sum grows by 3.
    std::uint32_t cf = 2 * fs.freq * (summ + 6);
    const std::uint32_t sf = s0 + summ;
    if (cf < 6 * sf) {
      cf = 1u + (cf > sf) + (cf >= 4 * sf);
      SetSummFreq(cc, summ + 3);
    } else {
      cf = 4u + (cf >= 9 * sf) + (cf >= 12 * sf) + (cf >= 15 * sf);
      SetSummFreq(cc, summ + cf);
    }
    StoreState(Stats(c) + ns1 * kStateSize, {fs.symbol, static_cast<std::uint8_t>(cf), successor});
    SetNumStats(cc, ns1 + 1);
  }
  return true;
}

}  // namespace zi::unrar
