#!/usr/bin/env bash
# Saves both windows in light, dark and high contrast as PNG files in docs/screenshots, through the theme tests'
# own captures (build/windows must be built). Needs xvfb-run and Wine, as the tests do.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tests="$root/build/windows/tests/windows/theme_tests.exe"
export ZI_SCREENSHOTS="$root/docs/screenshots"
mkdir -p "$ZI_SCREENSHOTS"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  source "$1/scripts/wine-env.sh"
  trap '\''wineserver -k >/dev/null 2>&1 || true; rm -rf "$(dirname "$WINEPREFIX")"'\'' EXIT
  "$1/scripts/make-wine-prefix.sh"
  wine "$2" --gtest_filter=-HighContrast*' _ "$root" "$tests"
"$root/scripts/with-high-contrast-prefix.sh" wine "$tests" --gtest_filter='HighContrast*'
