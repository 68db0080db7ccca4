// DeltaFilter.cpp — a running difference per channel, each channel's bytes one after another.
#include "unrar/decode/common/DeltaFilter.h"

namespace zi::unrar {

void UndoDelta(std::span<const std::uint8_t> in, std::uint32_t channels, std::span<std::uint8_t> out) {
  std::size_t source = 0;
  for (std::uint32_t channel = 0; channel < channels; ++channel) {
    std::uint8_t previous = 0;
    for (std::size_t i = channel; i < out.size(); i += channels) {
      previous = static_cast<std::uint8_t>(previous - in[source++]);
      out[i] = previous;
    }
  }
}

}  // namespace zi::unrar
