#!/usr/bin/env bash
# CTest's emulator for the Windows configuration: runs a Windows program under Wine.
set -euo pipefail
source "$(dirname "$0")/utf8-locale.sh"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec wine "$@"
