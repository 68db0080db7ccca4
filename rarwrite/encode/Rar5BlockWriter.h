// Rar5BlockWriter.h — tokens to one RAR 5 compressed block: header, code tables fitted to them, then the symbols.
#pragma once

#include <span>
#include <string>

#include "rarwrite/encode/Rar5Token.h"

namespace zi::rarwrite {

// Appends the block to out. last marks the entry's final block.
void WriteRar5Block(std::span<const Token> tokens, bool last, std::string& out);

}  // namespace zi::rarwrite
