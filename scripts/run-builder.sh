#!/usr/bin/env bash
# Builds the Windows programs and starts the builder under Wine. Without a
# display it runs on a virtual one (Xvfb), so it is safe on a headless machine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target Builder Installer UnRar

source scripts/utf8-locale.sh
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${WINEPREFIX:-$HOME/.local/share/zoltas-installer/wineprefix}"
mkdir -p "$(dirname "$WINEPREFIX")"
if [ -n "${DISPLAY:-}" ]; then
  exec wine dist/Builder.exe "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" wine dist/Builder.exe "$@"
