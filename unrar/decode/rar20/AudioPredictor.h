// AudioPredictor.h — one channel of the RAR 2.0 multimedia mode: an adaptive
// linear predictor over the channel's last differences and the last difference
// of the channel before it; the stream codes each byte's error against it.
#pragma once

#include <array>
#include <cstdint>

namespace zi::unrar {

class AudioPredictor {
 public:
  // The byte that error (the decoded symbol) stands for. crossDelta is the
  // difference the last decoded byte of any channel made; it is updated.
  std::uint8_t Decode(std::uint32_t error, std::int32_t& crossDelta);

 private:
  // Every 32 bytes the weight whose change would have erred least moves one step.
  void Adapt();

  std::array<std::int32_t, 5> weights_{};  // for the four last deltas and the cross-channel delta
  std::array<std::int32_t, 4> deltas_{};   // the last difference, then its differences
  std::array<std::uint32_t, 11> errorSums_{};
  std::uint32_t count_ = 0;
  std::uint32_t lastByte_ = 0;  // modulo 2^32, as the prediction uses it
  std::int32_t lastDelta_ = 0;
};

}  // namespace zi::unrar
