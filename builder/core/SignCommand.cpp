// SignCommand.cpp — a command's exit code alone is not trusted: the file must name a signature afterwards.
#include "builder/core/SignCommand.h"

#include "builder/core/pe/PeLayout.h"
#include "common/core/FileError.h"

namespace zi {
namespace {

// Runs the author's command line on a file and decides whether the file came out signed. Sign maps
// the path, expands %1, runs the command, then checks the start, the exit code and the signature
// in that order, returning a reason at the first failure. For the last check, a file that cannot
// be read or is no PE image counts as unsigned.
bool CarriesSignature(const String& file) {
  try {
    FileStream image(file, OpenMode::Read);
    const std::optional<PeLayout> layout = ReadPeLayout(image);
    return layout && layout->HasSignature();
  } catch (const FileError&) {
    return false;
  }
}

String OutputText(const std::string& output) {
  String text = FromUtf8(output);
  while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
  return text.empty() ? String(u"(no output)") : text;
}

}  // namespace

String ExpandSignCommand(StringView command, const String& fileInQuotes) {
  String expanded;
  for (size_t i = 0; i < command.size(); ++i) {
    // A percent sign without a 1 after it stays as written, and inserted text is not scanned
    // again, so a path that itself contains %1 is not expanded twice.
    if (command[i] == u'%' && i + 1 < command.size() && command[i + 1] == u'1') {
      expanded += fileInQuotes;
      ++i;
    } else {
      expanded += command[i];
    }
  }
  return expanded;
}

SignCommand::SignCommand(String command, CommandRunner& runner, std::function<String(const String&)> localPath)
    : command_(std::move(command)), runner_(runner), localPath_(std::move(localPath)) {}

std::optional<String> SignCommand::Sign(const String& file) {
  const String local = localPath_(file);
  const String commandLine = ExpandSignCommand(command_, runner_.InQuotes(local));
  const CommandResult result = runner_.Run(commandLine);
  if (!result.Started) return u"The sign command " + commandLine + u" could not be started.";
  if (result.ExitCode != 0) {
    return u"The sign command failed for " + Quoted(file) + u" with exit code " +
           FromUtf8(std::to_string(result.ExitCode)) + u":\r" + OutputText(result.Output);
  }
  if (!CarriesSignature(local)) {
    return u"The sign command left " + Quoted(file) + u" without a signature:\r" + OutputText(result.Output);
  }
  return std::nullopt;
}

}  // namespace zi
