#!/usr/bin/env bash
# Runs one benchmark program under Wine in a fresh prefix: wine_bench.sh <target> [other targets it needs].
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset windows >/dev/null
cmake --build --preset windows --target "$@" >/dev/null
source scripts/wine-env.sh
trap 'wineserver -k 2>/dev/null || true; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
scripts/make-wine-prefix.sh
wine "build/windows/bench/$1.exe"
