#!/usr/bin/env bash
# Compile benchmark (not a test), under Wine: compile_bench.exe times the compile of
# projects whose archives are 200 MB and 500 MB in its own process against CopyFileW of
# the archive (best of alternating rounds); then Builder.exe /compile runs as a program
# on the 200 MB project against cp, for the whole program's time and its peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset windows >/dev/null
cmake --build --preset windows --target compile_bench Builder >/dev/null
command -v /usr/bin/time >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq time >/dev/null

work="$(mktemp -d /tmp/zi-compile-bench.XXXXXX)"
source scripts/wine-env.sh
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work" "$(dirname "$WINEPREFIX")"' EXIT
scripts/make-wine-prefix.sh
wineserver -p  # keep the server up, so neither side pays its start
wine build/windows/bench/compile_bench.exe

mkdir -p "$work/builder/1032/Software" "$work/builder/1032/Libs" "$work/src"
cp dist/Builder.exe "$work/builder/"
cp dist/1032/Software/Installer.EXE "$work/builder/1032/Software/"
cp dist/1032/Libs/UnRar.dll "$work/builder/1032/Libs/"
# An application archive is already compressed: random bytes, stored in a RAR 5 archive so that
# the compile's archive check reads it.
python3 bench/bench_project.py "$work/src" 200 1

seconds() { /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>&1; cat "$work/time"; }
sync
read -r copy _ < <(seconds cp "$work/src/App.rar" "$work/copy.rar")
read -r compile peak < <(seconds wine "$work/builder/Builder.exe" /compile "$(printf 'Z:%s' "$work/src/Bench.QVProj" | tr / '\\')" "$(printf 'Z:%s' "$work/out" | tr / '\\')")
test -f "$work/out/Install.EXE" || { echo "compile failed"; exit 1; }
python3 - "$copy" "$compile" "$peak" "$(stat -c %s "$work/out/Install.EXE")" <<'PY'
import sys
copy, compile_, peak, size = float(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
print(f"plain copy of the 200 MB archive: {copy:.2f} s")
print(f"Builder.exe /compile as a program: {compile_:.2f} s  (Install.EXE {size / 1e6:.1f} MB)")
print(f"ratio program / copy:              {compile_ / max(copy, 0.01):.1f}")
print(f"peak memory of the compile:       {peak / 1024:.0f} MiB")
PY
