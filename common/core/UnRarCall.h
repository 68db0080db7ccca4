// UnRarCall.h — the calling convention of the UnRAR interface, for its library and its callers.
#pragma once

// The one platform conditional outside the platform layers, kept because it is part of an
// outside interface: the interface declares its functions and callback WINAPI (__stdcall)
// on Windows, and other systems have no such convention.
#ifdef _WIN32
#define UNRAR_CALL __stdcall
#else
#define UNRAR_CALL
#endif
