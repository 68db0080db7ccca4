// DecryptingInput.h — an entry's packed data decrypted on its way to the decoder.
#pragma once

#include <vector>

#include "unrar/crypto/Primitives.h"
#include "unrar/decode/DecodeStreams.h"

namespace zi::unrar {

class DecryptingInput : public PackedInput {
 public:
  // The encrypted data is whole AES blocks, padded at its end; at most plainSize
  // decrypted bytes are handed on (the size of stored data, so that its padding
  // stays out; compressed data ends on its own). bufferSize bounds each read.
  DecryptingInput(PackedInput& encrypted, AesCbcDecryptor& decryptor, std::uint64_t plainSize,
                  std::size_t bufferSize);

  // Nothing also when the data ends inside a block: damaged, like any data error.
  std::optional<std::size_t> Read(std::uint8_t* buffer, std::size_t count) override;

 private:
  std::optional<std::size_t> Refill();

  PackedInput& encrypted_;
  AesCbcDecryptor& decryptor_;
  std::uint64_t remaining_;
  std::vector<std::uint8_t> buffer_;
  std::size_t begin_ = 0, end_ = 0;  // decrypted bytes not yet handed on
  std::size_t partial_ = 0;          // encrypted bytes after end_, short of a block
};

}  // namespace zi::unrar
