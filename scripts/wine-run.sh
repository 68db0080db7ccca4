#!/usr/bin/env bash
# CTest's emulator for the Windows configuration: runs a Windows program under Wine.
set -euo pipefail
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec wine "$@"
