#!/usr/bin/env bash
# Extraction benchmark under Wine (not a test): builds rar_extract_bench.exe and runs it in a fresh prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset windows >/dev/null
cmake --build --preset windows --target rar_extract_bench >/dev/null
source scripts/wine-env.sh
trap 'wineserver -k 2>/dev/null || true; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
scripts/make-wine-prefix.sh
wine build/windows/bench/rar_extract_bench.exe
