#!/usr/bin/env bash
# Install process benchmark (not a test): builds install_process_bench.exe and the programs it drives,
# then runs it under Wine in a fresh prefix, on a virtual screen for the wizard.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset windows >/dev/null
cmake --build --preset windows --target install_process_bench Builder Installer UnRar >/dev/null
source scripts/wine-env.sh
trap 'wineserver -k 2>/dev/null || true; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c \
  'scripts/make-wine-prefix.sh && wine build/windows/bench/install_process_bench.exe'
