#!/usr/bin/env bash
# Builds both configurations and runs every test: the native leg, then the Wine leg.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh

echo "== native: portable core =="
cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native

echo "== fuzz: the RAR reader under libFuzzer for a minute =="
scripts/fuzz-rar.sh 60
echo "== fuzz: the RAR writer's round trips under libFuzzer for half a minute =="
scripts/fuzz-rar-write.sh 30

echo "== windows: cross build, tests under Wine =="
cmake --preset windows >/dev/null
cmake --build --preset windows
source scripts/wine-env.sh
trap 'wineserver -k 2>/dev/null || true; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c 'scripts/make-wine-prefix.sh && ctest --preset windows'
