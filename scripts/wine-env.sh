# Sourced: a fresh Wine prefix for this run, quiet, without the Mono and Gecko prompts.
# scripts/make-wine-prefix.sh then creates it.
source "$(dirname "${BASH_SOURCE[0]}")/utf8-locale.sh"
WINEPREFIX="$(mktemp -d /tmp/zi-wine.XXXXXX)/prefix"
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
