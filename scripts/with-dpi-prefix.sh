#!/usr/bin/env bash
# Runs a command in a fresh Wine prefix whose screen has the given DPI
# (HKCU\Control Panel\Desktop\LogPixels), on its own virtual X screen of 1280 x 1024 pixels
# scaled to that DPI; then ends that prefix's server and removes the prefix.
# Usage: with-dpi-prefix.sh DPI command [arguments...]
set -euo pipefail
dpi="$1"
shift
here="$(cd "$(dirname "$0")" && pwd)"
if [[ -z "${ZI_DPI_SCREEN:-}" ]]; then
  export ZI_DPI_SCREEN=1
  exec xvfb-run -a -s "-screen 0 $((1280 * dpi / 96))x$((1024 * dpi / 96))x24" "$0" "$dpi" "$@"
fi
source "$here/wine-env.sh"
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
"$here/make-wine-prefix.sh"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
wineserver -w
"$@"
