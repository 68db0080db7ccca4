# Sourced: a fresh Wine prefix for this run, quiet, without the Mono and Gecko prompts.
WINEPREFIX="$(mktemp -d /tmp/zi-wine.XXXXXX)/prefix"
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
