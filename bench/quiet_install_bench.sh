#!/usr/bin/env bash
# Quiet install benchmark (not a test): builds quiet_install_bench.exe and the programs it drives,
# then runs it under Wine in a fresh prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset windows >/dev/null
cmake --build --preset windows --target quiet_install_bench Builder Installer UnRar >/dev/null
source scripts/wine-env.sh
trap 'wineserver -k 2>/dev/null || true; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
scripts/make-wine-prefix.sh
wine build/windows/bench/quiet_install_bench.exe
