#!/usr/bin/env bash
# Runs the RAR reader's libFuzzer target for the given seconds (default 60),
# seeded with the shared corpus (RAR 1.5 to 5.0 archives, comments), the project's solid
# archives with empty files and the kept regressions. A crash, a hang or a
# leak fails the run and leaves its input in build/fuzz/artifacts/ to keep in
# tests/fuzz/regressions/ once fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZI_FUZZ=ON \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -DFUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION" >/dev/null
cmake --build build/fuzz --target rar_fuzz -j2

corpus=build/fuzz/corpus
mkdir -p "$corpus" build/fuzz/artifacts
cp -n ../shared/testdata/rar/*.rar ../shared/testdata/rar-old/*.rar ../shared/testdata/rar-comments/*.rar \
  tests/data/rar-solid-empty/*.rar tests/fuzz/regressions/* "$corpus"/ 2>/dev/null || true
build/fuzz/tests/fuzz/rar_fuzz "$corpus" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=build/fuzz/artifacts/ 2>&1 | tail -n 15
