// CommentFields.h — the archive comment as the open structure returns it.
#pragma once

#include <optional>

#include "common/core/UnRarInterface.h"
#include "unrar/archive/ArchiveComment.h"

namespace zi::unrar {

// Enough unpacked bytes to fill a buffer of bufferSize characters and tell
// whether more follow: a character takes at most four bytes.
std::size_t CommentBytesFor(unsigned int bufferSize);

// Sets CmtSize and CmtState and fills CmtBuf (ANSI) and CmtBufW (wide) where
// given, each cut to CmtBufSize characters with its terminating zero. CmtSize
// counts characters with the zero; CmtState is 1, ERAR_SMALL_BUF when the
// comment was cut, or the error that kept it from being read. The ANSI
// buffer's figures are reported when both buffers are given.
void FillCommentFields(RAROpenArchiveDataEx& data, const std::optional<CommentText>& comment);

}  // namespace zi::unrar
