#!/usr/bin/env bash
# Extraction benchmark under Wine (not a test): rar_extract_bench in a fresh prefix.
exec "$(dirname "$0")/wine_bench.sh" rar_extract_bench
