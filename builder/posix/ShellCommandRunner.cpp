// ShellCommandRunner.cpp — posix_spawn of the shell with standard output and error into one pipe.
#include "builder/posix/ShellCommandRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

// Runs a command line through the shell and gathers what it prints, with standard output and error
// mixed in the order they are written. Run makes the pipe, spawns the child, reads to the end of
// the pipe and only then collects the exit status; that order keeps either side from waiting for
// the other. Descriptor and SpawnActions release the system objects on every return path.
extern char** environ;

namespace zi {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }
  int Get() const { return fd_; }
  void Close() {
    // The member becomes -1 before the close, so the destructor does not close the same number
    // again after an early Close.
    if (fd_ >= 0) close(std::exchange(fd_, -1));
  }

 private:
  int fd_;
};

class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* Get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

std::string ReadAll(int fd) {
  std::string output;
  std::array<char, 4096> buffer;
  // Zero means that no write end is left open. An interrupted read is tried again; another error
  // ends the loop with the output so far.
  for (ssize_t got; (got = read(fd, buffer.data(), buffer.size())) != 0;) {
    if (got > 0)
      output.append(buffer.data(), static_cast<size_t>(got));
    else if (errno != EINTR)
      break;
  }
  return output;
}

}  // namespace

CommandResult ShellCommandRunner::Run(const String& commandLine) {
  CommandResult result;
  int ends[2];
  // Close-on-exec keeps the original ends out of the shell; the dup2 copies on 1 and 2 do not
  // carry the flag and stay open.
  if (pipe2(ends, O_CLOEXEC) != 0) return result;
  Descriptor reading(ends[0]), writing(ends[1]);
  SpawnActions actions;
  posix_spawn_file_actions_addopen(actions.Get(), 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(actions.Get(), writing.Get(), 1);
  posix_spawn_file_actions_adddup2(actions.Get(), writing.Get(), 2);
  std::string command = ToUtf8(commandLine);
  std::array<char*, 4> arguments = {const_cast<char*>("sh"), const_cast<char*>("-c"), command.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, "/bin/sh", actions.Get(), nullptr, arguments.data(), environ) != 0) return result;
  // While the parent held its own write end, ReadAll would never see the end of the pipe.
  writing.Close();
  result.Started = true;
  result.Output = ReadAll(reading.Get());
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A command that exits with 3 gives 3; one killed by signal 9 gives 128 + 9 = 137, as shells
  // report it.
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

String ShellCommandRunner::InQuotes(const String& path) const {
  String quoted;
  for (char16_t c : path) {
    if (c == u'$' || c == u'`' || c == u'\\' || c == u'"') quoted += u'\\';
    quoted += c;
  }
  return quoted;
}

}  // namespace zi
