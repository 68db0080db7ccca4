#!/usr/bin/env bash
# RAR writer benchmark (not a test): zoltas-rar against zlib and LZMA on real files and random bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset native >/dev/null
cmake --build --preset native --target zoltas-rar >/dev/null
python3 bench/rar_write_bench.py build/native/builder/zoltas-rar ../shared/testdata/rar/app_rar5.rar
