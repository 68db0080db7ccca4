#!/usr/bin/env bash
# Install footprint benchmark (not a test): Install.EXE /quiet under Wine on stored RAR archives of
# 50, 200 and 800 MB, each of 7,000 random files in folders of 100 (the install process benchmark's
# payload at 200 MB), compiled by zoltas-compile. For each: the bytes every process of the install wrote to
# files (strace's count of write calls), against the budget of the payload + Install.EXE once (its
# relocation) + the archive once + 2 MB; and the largest peak resident size of any Install.EXE
# process, sampled every 10 ms.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset windows >/dev/null
cmake --build --preset windows --target Installer UnRar >/dev/null
cmake --preset native >/dev/null
cmake --build --preset native --target zoltas-compile >/dev/null
command -v strace >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq strace >/dev/null

work="$(mktemp -d /tmp/zi-footprint.XXXXXX)"
source scripts/wine-env.sh
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work" "$(dirname "$WINEPREFIX")"' EXIT
scripts/make-wine-prefix.sh
wineserver -p
wine cmd /c exit  # the prefix's services start now, outside the traced process tree

# The largest VmHWM (KiB) of any process whose command line names Install.EXE, until $1 ends.
peak_while() {
  local peak=0 hwm pid
  while kill -0 "$1" 2>/dev/null; do
    for pid in $(pgrep -f 'Install\.EXE' || true); do
      hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
      [ "${hwm:-0}" -gt "$peak" ] && peak=$hwm
    done
    sleep 0.01
  done
  echo "$peak"
}

printf '%-6s %9s %12s %12s %12s %12s %10s\n' payload files "written MB" "budget MB" "beyond MB" "slack MB" "peak MiB"
for megabytes in 50 200 800; do
  files=7000
  project="$work/p$megabytes"
  python3 bench/bench_project.py "$project" "$megabytes" "$files"
  build/native/builder/zoltas-compile --runtime dist "$project/Bench.QVProj" "$project/out" >/dev/null
  sync
  strace -f -y -qq --seccomp-bpf -e trace=write,pwrite64,writev,pwritev -o "$project/trace" \
    wine "$(printf 'Z:%s' "$project/out/Install.EXE" | tr / '\\')" /quiet "/dir=C:\\Footprint$megabytes" &
  peak=$(peak_while $!)
  wait $! || { echo "the install of $megabytes MB failed"; exit 1; }
  python3 - "$project" "$WINEPREFIX" "$megabytes" "$files" "$peak" <<'PY'
import os, re, sys
project, prefix, megabytes, files, peak = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
written = 0
call = re.compile(r'^\d+\s+\w+\(\d+<([^>]*)>.*= (\d+)$')
for line in open(project + "/trace", errors="replace"):
    m = call.match(line.rstrip())
    if m and m.group(1).startswith(prefix + "/drive_c/"):
        written += int(m.group(2))
payload = (megabytes * 1_000_000 // files) * files
installer = os.path.getsize(project + "/out/Install.EXE")
archive = os.path.getsize(project + "/App.rar")
budget = payload + installer + archive + 2_000_000
print(f"{megabytes:>3} MB {files:>9} {written / 1e6:>12.2f} {budget / 1e6:>12.2f} "
      f"{(written - payload - installer - archive) / 1e6:>12.2f} {(budget - written) / 1e6:>12.2f} {peak / 1024:>10.1f}")
PY
  wine "C:\\Footprint$megabytes\\Uninstall.EXE" /quiet || true
  rm -rf "$project"
done
