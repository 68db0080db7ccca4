#!/usr/bin/env bash
# Fails when a Windows binary imports anything but Windows' own DLLs
# (the C++ runtime, libgcc, winpthread and zlib must be linked in statically).
set -euo pipefail
system_dlls='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|shlwapi|ole32|oleaut32|oleacc|advapi32|msvcrt|urlmon|version|uxtheme|dwmapi|wininet|ws2_32|crypt32|bcrypt|wintrust)\.dll$'
status=0
for binary in "$@"; do
  while read -r dll; do
    if ! echo "$dll" | tr '[:upper:]' '[:lower:]' | grep -Eq "$system_dlls"; then
      echo "$binary imports $dll, which is not a Windows system DLL"
      status=1
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p')
  echo "$binary: $(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p' | tr '\n' ' ')"
done
exit $status
