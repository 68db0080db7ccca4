// ArchiveComment.h — the text of an archive comment, unpacked from where the headers say it lies.
#pragma once

#include <cstddef>

#include "common/core/Text.h"
#include "unrar/archive/CommentLocation.h"
#include "unrar/base/ByteSource.h"
#include "unrar/base/RarStatus.h"

namespace zi::unrar {

struct CommentText {
  RarStatus status = RarStatus::Success;  // BadData, UnknownFormat or NoMemory when it cannot be read
  String text;
  bool cut = false;  // the text stops after the first maxBytes unpacked bytes
};

// Unpacks at most maxBytes of the comment; only a whole comment is checked against its CRC.
CommentText ReadArchiveComment(ByteSource& volume, const CommentLocation& where, std::size_t maxBytes);

}  // namespace zi::unrar
