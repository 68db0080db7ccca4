#!/usr/bin/env bash
# Upgrade benchmark (not a test): upgrade_bench under Wine in a fresh prefix.
exec "$(dirname "$0")/wine_bench.sh" upgrade_bench UnRar
