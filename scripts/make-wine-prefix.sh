#!/usr/bin/env bash
# Creates the Wine prefix in WINEPREFIX; on failure says so once, with Wine's own output.
set -euo pipefail
source "$(dirname "$0")/utf8-locale.sh"
if ! command -v wine >/dev/null || ! command -v wineserver >/dev/null; then
  echo "error: the wine and wineserver commands are missing (Debian package: wine)" >&2
  exit 1
fi
log="$(mktemp /tmp/zi-wineboot.XXXXXX.log)"
trap 'rm -f "$log"' EXIT
# Our prefixes run on virtual screens without a window manager: Wine would wait up to 2 s for one
# to confirm each window it hides (every answered message box, for one).
if ! wineboot -i >"$log" 2>&1 ||
  ! wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$log" 2>&1 ||
  ! wineserver -w; then
  echo "error: the Wine prefix $WINEPREFIX could not be created; Wine said:" >&2
  tail -n 20 "$log" >&2
  exit 1
fi
