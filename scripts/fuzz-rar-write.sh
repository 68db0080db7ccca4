#!/usr/bin/env bash
# Runs the RAR writer's libFuzzer target for the given seconds (default 60), seeded with the shared corpus'
# archives as plain data. A crash or a broken round trip fails the run and leaves its input in
# build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZI_FUZZ=ON \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -DFUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION" >/dev/null
cmake --build build/fuzz --target rar_write_fuzz -j2

corpus=build/fuzz/write-corpus
mkdir -p "$corpus" build/fuzz/artifacts
cp -n ../shared/testdata/rar/app_rar5.rar ../shared/testdata/rar/solid_rar5.rar "$corpus"/ 2>/dev/null || true
build/fuzz/tests/fuzz/rar_write_fuzz "$corpus" -max_total_time="$seconds" -max_len=65536 -timeout=20 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=build/fuzz/artifacts/ 2>&1 | tail -n 15
