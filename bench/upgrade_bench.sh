#!/usr/bin/env bash
# Upgrade benchmark (not a test): builds upgrade_bench and runs it under Wine in a fresh prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset windows >/dev/null
cmake --build --preset windows --target upgrade_bench UnRar >/dev/null
source scripts/wine-env.sh
trap 'wineserver -k 2>/dev/null || true; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
scripts/make-wine-prefix.sh
wine build/windows/bench/upgrade_bench.exe
