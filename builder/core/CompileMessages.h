// CompileMessages.h — the texts a compile shows; "\r" breaks a line in a message box.
#pragma once

#include "common/core/Text.h"

namespace zi {

inline constexpr char16_t kCompileErrorsOutstanding[] =
    u"Error\r\rYour project cannot be compiled as there are still errors outstanding. Please correct these errors "
    u"first before compiling your project.";
inline constexpr char16_t kCompileWarnings[] =
    u"Warning\r\rThere are some fields outstanding however there is enought information to compile your project.";
inline constexpr char16_t kCompiledAt[] = u"Your project has been successfully compiled and can be accessed at ";
inline constexpr char16_t kSelectOutputFolder[] = u"Select An Output Folder";

inline String CompileFailed(const String& reason) { return u"Error\r\rYour project could not be compiled. " + reason; }

}  // namespace zi
