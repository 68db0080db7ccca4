#!/usr/bin/env bash
# Install benchmark (not a test): install_bench under Wine in a fresh prefix.
exec "$(dirname "$0")/wine_bench.sh" install_bench UnRar
