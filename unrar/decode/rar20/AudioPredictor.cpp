// AudioPredictor.cpp — prediction, the error sums of the eleven candidate weight changes, adaptation.
#include "unrar/decode/rar20/AudioPredictor.h"

#include <cstdlib>

namespace zi::unrar {
namespace {

constexpr std::int32_t kWeightLimit = 16;
constexpr std::uint32_t kAdaptEvery = 32;

std::uint32_t Magnitude(std::int32_t v) { return static_cast<std::uint32_t>(std::abs(v)); }

}  // namespace

std::uint8_t AudioPredictor::Decode(std::uint32_t error, std::int32_t& crossDelta) {
  ++count_;
  deltas_[3] = deltas_[2];
  deltas_[2] = deltas_[1];
  deltas_[1] = lastDelta_ - deltas_[0];
  deltas_[0] = lastDelta_;
  std::int32_t weighted = weights_[4] * crossDelta;
  for (std::size_t i = 0; i < deltas_.size(); ++i) weighted += weights_[i] * deltas_[i];
  const std::uint32_t predicted = ((8 * lastByte_ + static_cast<std::uint32_t>(weighted)) >> 3) & 0xFF;
  const std::uint32_t value = predicted - error;

  // The error as a signed byte, scaled like the prediction's terms.
  const std::int32_t e = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int8_t>(error)) << 3);
  errorSums_[0] += Magnitude(e);
  for (std::size_t i = 0; i < deltas_.size(); ++i) {
    errorSums_[1 + 2 * i] += Magnitude(e - deltas_[i]);
    errorSums_[2 + 2 * i] += Magnitude(e + deltas_[i]);
  }
  errorSums_[9] += Magnitude(e - crossDelta);
  errorSums_[10] += Magnitude(e + crossDelta);

  lastDelta_ = static_cast<std::int8_t>(value - lastByte_);
  crossDelta = lastDelta_;
  lastByte_ = value;
  if (count_ % kAdaptEvery == 0) Adapt();
  return static_cast<std::uint8_t>(value);
}

// Sums 1 and 2 belong to lowering and raising the first weight, 3 and 4 to the
// second, and so on; sum 0 (no change) wins ties with all of them.
void AudioPredictor::Adapt() {
  std::size_t best = 0;
  for (std::size_t i = 1; i < errorSums_.size(); ++i) {
    if (errorSums_[i] < errorSums_[best]) best = i;
  }
  errorSums_.fill(0);
  if (best == 0) return;
  std::int32_t& weight = weights_[(best - 1) / 2];
  if (best % 2 == 1) {
    if (weight >= -kWeightLimit) --weight;
  } else if (weight < kWeightLimit) {
    ++weight;
  }
}

}  // namespace zi::unrar
