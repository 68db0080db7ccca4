#!/usr/bin/env bash
# Saves the German and the Arabic wizard's welcome and location pages at 96 DPI into docs/screenshots/, from the
# wizard language test's pictures. Needs build/windows built (cmake --build build/windows).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
ZI_SCREENSHOTS="$shots" "$here/with-dpi-prefix.sh" 96 wine "$root/build/windows/tests/windows/wizard_language_tests.exe" \
  --gtest_filter='*/de:*/ar' >/dev/null
mkdir -p "$root/docs/screenshots"
for pair in "de:german" "ar:arabic"; do
  code="${pair%%:*}" name="${pair#*:}"
  cp "$shots/wizard-$code-1-welcome.png" "$root/docs/screenshots/wizard-$name.png"
  cp "$shots/wizard-$code-2-location.png" "$root/docs/screenshots/wizard-$name-location.png"
done
echo "saved in $root/docs/screenshots"
