// SignCommand.h — signing a file with the author's own command line, and checking that it worked.
#pragma once

#include <functional>
#include <optional>

#include "builder/core/CommandRunner.h"

namespace zi {

// The command with every %1 replaced by the file, written to stand inside the double quotes
// that surround %1 on the command line ("%1").
String ExpandSignCommand(StringView command, const String& fileInQuotes);

class SignCommand {
 public:
  // localPath: the path the command sees for a path as the compile names it.
  SignCommand(String command, CommandRunner& runner, std::function<String(const String&)> localPath);

  // Runs the command for the file; the reason, with the command's output, when the command could
  // not start, failed, or left the file without a signature.
  std::optional<String> Sign(const String& file);

 private:
  String command_;
  CommandRunner& runner_;
  std::function<String(const String&)> localPath_;
};

}  // namespace zi
