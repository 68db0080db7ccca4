#!/usr/bin/env bash
# Native compile benchmark (not a test): zoltas-compile of a project whose archive is 200 MB
# against cp of that archive, both as programs, in one run. The runtime comes from dist/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset windows >/dev/null
cmake --build --preset windows --target Installer UnRar >/dev/null
cmake --preset native >/dev/null
cmake --build --preset native --target zoltas-compile native_compile_bench >/dev/null
sync
build/native/bench/native_compile_bench build/native/builder/zoltas-compile dist
