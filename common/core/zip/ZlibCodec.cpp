// ZlibCodec.cpp — deflate and inflate over zlib's z_stream.
#include "common/core/zip/ZlibCodec.h"

#include <zlib.h>

#include <new>
#include <vector>

namespace zi::zip {
namespace {

constexpr std::size_t kOutputBlock = 256 * 1024;
// Negative window bits select raw deflate, without zlib's header and checksum, so checking the
// data is left to the caller's CRC-32.
constexpr int kRawDeflateWindowBits = -MAX_WBITS;

// zlib's next_in may be declared without const, but neither deflate nor inflate writes to the
// input.
Bytef* In(std::string_view input) { return reinterpret_cast<Bytef*>(const_cast<char*>(input.data())); }

}  // namespace

// z_stream points back at itself inside zlib, so it lives at a fixed address.
struct Deflater::State {
  // Zeroing leaves the allocator pointers null, which makes zlib use its own; they must be set
  // before the init call.
  z_stream stream{};
  std::vector<char> output = std::vector<char>(kOutputBlock);
};

Deflater::Deflater() : state_(std::make_unique<State>()) {
  if (deflateInit2(&state_->stream, Z_BEST_SPEED, Z_DEFLATED, kRawDeflateWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::bad_alloc();
  }
}

Deflater::~Deflater() { deflateEnd(&state_->stream); }

void Deflater::Compress(std::string_view input, bool finish, const ByteSink& sink) {
  z_stream& s = state_->stream;
  s.next_in = In(input);
  s.avail_in = static_cast<uInt>(input.size());
  const int flush = finish ? Z_FINISH : Z_NO_FLUSH;
  int result = Z_OK;
  // A full output buffer may mean that more is waiting, so the loop runs until one is left partly
  // empty, and with finish until the stream has ended. 600 KiB of output reaches the sink as 256,
  // 256 and 88. Without finish zlib may hold data back, and the sink may not be called at all.
  do {
    s.next_out = reinterpret_cast<Bytef*>(state_->output.data());
    s.avail_out = static_cast<uInt>(state_->output.size());
    result = deflate(&s, flush);
    const std::size_t produced = state_->output.size() - s.avail_out;
    if (produced > 0) sink(std::string_view(state_->output.data(), produced));
  } while (s.avail_out == 0 || (finish && result != Z_STREAM_END));
}

struct Inflater::State {
  z_stream stream{};
  std::vector<char> output = std::vector<char>(kOutputBlock);
};

Inflater::Inflater() : state_(std::make_unique<State>()) {
  if (inflateInit2(&state_->stream, kRawDeflateWindowBits) != Z_OK) throw std::bad_alloc();
}

Inflater::~Inflater() { inflateEnd(&state_->stream); }

InflateStatus Inflater::Inflate(std::string_view input, const ByteSink& sink, std::size_t& unused) {
  z_stream& s = state_->stream;
  s.next_in = In(input);
  s.avail_in = static_cast<uInt>(input.size());
  int result = Z_OK;
  // The loop goes on after a full buffer even when the input is used up, since zlib can still hold
  // decompressed bytes.
  do {
    s.next_out = reinterpret_cast<Bytef*>(state_->output.data());
    s.avail_out = static_cast<uInt>(state_->output.size());
    result = inflate(&s, Z_NO_FLUSH);
    const std::size_t produced = state_->output.size() - s.avail_out;
    if (produced > 0) sink(std::string_view(state_->output.data(), produced));
  } while (result == Z_OK && (s.avail_in > 0 || s.avail_out == 0));
  unused = s.avail_in;
  if (result == Z_STREAM_END) return InflateStatus::Ended;
  // Z_BUF_ERROR only says that no progress was possible, as when the previous pass used the last
  // input and exactly filled the buffer. Later input can continue the stream, so it is not damage.
  if (result == Z_OK || result == Z_BUF_ERROR) return InflateStatus::NeedMore;
  return InflateStatus::DataError;
}

}  // namespace zi::zip
