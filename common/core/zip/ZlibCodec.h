// ZlibCodec.h — the zlib glue: raw deflate and inflate streams, chunk by chunk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace zi::zip {

// Receives output blocks; a block is valid only during the call.
using ByteSink = std::function<void(std::string_view)>;

// Raw deflate (no zlib header), as ZIP method 8 stores it, at zlib's fastest level: the
// runtime and the RAR library deflate in 40% of the default level's time and come out a
// tenth larger, a trade that favours the compile when the archive beside them is stored.
class Deflater {
 public:
  Deflater();
  ~Deflater();
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // Compresses all of input; with finish, also flushes and ends the stream.
  void Compress(std::string_view input, bool finish, const ByteSink& sink);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

enum class InflateStatus { NeedMore, Ended, DataError };

class Inflater {
 public:
  Inflater();
  ~Inflater();
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Decompresses from input until it is used up or the stream ends; unused
  // tells how many input bytes lie after the stream's end.
  InflateStatus Inflate(std::string_view input, const ByteSink& sink, std::size_t& unused);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace zi::zip
