// StartedProgram.cpp — the application the installer's end-to-end tests install and have the complete page start.
// It notes its own path and its working folder in the file ZI_STARTED_NOTE names, then stays until the test
// sets its release event, so that a test can see both that it was started and, while it waits, that it runs.
#include <windows.h>

#include "common/core/FileStream.h"
#include "common/win/KernelHandle.h"
#include "common/win/WinText.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  using namespace zi;
  wchar_t note[MAX_PATH] = {}, self[MAX_PATH] = {}, folder[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"ZI_STARTED_NOTE", note, MAX_PATH)) return 1;
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  GetCurrentDirectoryW(MAX_PATH, folder);
  const std::string text = ToUtf8(FromW(self)) + "\r\n" + ToUtf8(FromW(folder)) + "\r\n";
  // Written whole under another name first: the test reads the note as soon as it is there.
  const String written = FromW(note) + u".part";
  FileStream(written, OpenMode::Create).Write(text.data(), static_cast<std::int32_t>(text.size()));
  MoveFileExW(W(written), note, MOVEFILE_REPLACE_EXISTING);
  // Bounded, so that a test that never lets it go leaves nothing running for long.
  const KernelHandle release(OpenEventW(SYNCHRONIZE, FALSE, L"ZoltaStartedProgramRelease"));
  if (release) WaitForSingleObject(release.get(), 120'000);
  return 0;
}
