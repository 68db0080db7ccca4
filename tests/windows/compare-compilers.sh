#!/usr/bin/env bash
# The native compiler against Builder.exe under Wine: the same project and files give the same
# Install.EXE, byte for byte; then the native compile signed with osslsigncode (a certificate made
# for this run) installs under Wine through the end-to-end harness, and refuses once a byte of it changed.
# Usage: compare-compilers.sh <source folder> <dist folder> <shared testdata folder> <e2e test program>
set -euo pipefail
src=$1 dist=$2 testdata=$3 e2e=$4
native="$src/build/native"
wine_run="$src/scripts/wine-run.sh"

[ -f "$native/build.ninja" ] || (cd "$src" && cmake --preset native >/dev/null)
cmake --build "$native" --target zoltas-compile write_test_project >/dev/null
compiler="$native/builder/zoltas-compile"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/builder" "$work/src"
cp -r "$dist/Builder.exe" "$dist/1032" "$work/builder/"
cp "$testdata/rar/stored_rar5.rar" "$work/src/App.rar"
printf '{\\rtf1 Licence of the Zolta test application.}' >"$work/src/Eula.rtf"
printf 'BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x04\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xff\xff\xff\0' >"$work/src/Logo.bmp"
printf '\0\0\1\0\1\0\20\20\0\0\1\0\40\0\4\0\0\0\26\0\0\0ICON' >"$work/src/App.ico"
"$native/tests/native/write_test_project" "$work/src/Paint.QVProj"

settings=(--set DisplayVersion=2.6.1 --set "Publisher=Zolta Ltd")
"$wine_run" "$work/builder/Builder.exe" /compile "${settings[@]}" \
  "$(winepath -w "$work/src/Paint.QVProj")" "$(winepath -w "$work/wine")"
"$compiler" --runtime "$work/builder" "${settings[@]}" "$work/src/Paint.QVProj" "$work/native"
cmp "$work/wine/Install.EXE" "$work/native/Install.EXE"
echo "the native and the Wine compile wrote the same $(stat -c %s "$work/native/Install.EXE") bytes"

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=Zoltas-Test \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
sign="osslsigncode sign -certs '$work/cert.pem' -key '$work/key.pem' -in \"%1\" -out \"%1.signed\" && mv \"%1.signed\" \"%1\""
"$compiler" --runtime "$work/builder" --sign "$sign" "$work/src/Paint.QVProj" "$work/signed"
osslsigncode verify -CAfile "$work/cert.pem" -in "$work/signed/Install.EXE" >/dev/null
ZI_SIGNED_INSTALLER="$(winepath -w "$work/signed/Install.EXE")" \
  "$wine_run" "$e2e" --gtest_filter='InstallerEndToEnd.ASignedInstallerFromTheNativeCompilerInstalls:SelfCheck.ASignedInstallerChangedAfterSigningIsRefused'
