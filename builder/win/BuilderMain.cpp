// BuilderMain.cpp — the builder's program start: a command-line compile, or the window and its message loop.
#include <windows.h>
#include <objbase.h>

#include "CommandLine.h"
#include "ConsoleCompile.h"
#include "MainWindow.h"

namespace {

// COM for the main thread, apartment-threaded, for the folder dialog and the download.
struct ComApartment {
  ComApartment() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE); }
  ~ComApartment() { CoUninitialize(); }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  const zi::StringList arguments = zi::CommandLineArguments();
  if (const auto request = zi::ParseCompileRequest(arguments)) {
    return zi::RunConsoleCompile(*request);
  }
  const ComApartment com;
  zi::InitialiseCommonControls();
  zi::MainWindow window(arguments.empty() ? zi::String{} : arguments.front());
  if (!window.Create(instance, showCommand)) return 1;
  return zi::RunMessageLoop(window.Handle());
}
