// CommentFields.cpp — cutting the comment to the caller's buffers.
#include "unrar/api/CommentFields.h"

#include <algorithm>
#include <string>

#include "common/core/AnsiCodePage.h"
#include "common/core/WideText.h"

namespace zi::unrar {
namespace {

struct Filled {
  unsigned int size = 0;
  unsigned int state = 0;
};

template <class Char>
Filled Fill(std::basic_string_view<Char> text, bool more, Char* buffer, unsigned int capacity) {
  if (capacity == 0) return {0, ERAR_SMALL_BUF};
  const bool fits = !more && text.size() < capacity;
  const std::size_t kept = std::min<std::size_t>(text.size(), capacity - 1);
  std::copy_n(text.begin(), kept, buffer);
  buffer[kept] = Char{};
  return fits ? Filled{static_cast<unsigned int>(text.size() + 1), 1} : Filled{capacity, ERAR_SMALL_BUF};
}

}  // namespace

std::size_t CommentBytesFor(unsigned int bufferSize) { return std::size_t{bufferSize} * 4 + 4; }

void FillCommentFields(RAROpenArchiveDataEx& data, const std::optional<CommentText>& comment) {
  data.CmtSize = 0;
  data.CmtState = 0;
  if (!comment || (!data.CmtBuf && !data.CmtBufW)) return;
  if (comment->status != RarStatus::Success) {
    data.CmtState = static_cast<unsigned int>(comment->status);
    return;
  }
  Filled filled;
  if (data.CmtBufW) {
    const std::wstring wide = ToWide(comment->text);
    filled = Fill(std::wstring_view(wide), comment->cut, data.CmtBufW, data.CmtBufSize);
  }
  if (data.CmtBuf) {
    const std::string ansi = ToAnsi(comment->text);
    filled = Fill(std::string_view(ansi), comment->cut, data.CmtBuf, data.CmtBufSize);
  }
  data.CmtSize = filled.size;
  data.CmtState = filled.state;
}

}  // namespace zi::unrar
