// UnRarExports.cpp — the exported UnRAR interface of our library.
#include <windows.h>

namespace {

// The interface version the maker's current library answers.
constexpr int kInterfaceVersion = 9;

}  // namespace

extern "C" __declspec(dllexport) int WINAPI RARGetDllVersion() { return kInterfaceVersion; }
