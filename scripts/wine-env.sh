# Sourced: a fresh Wine prefix for this run, quiet, without the Mono and Gecko prompts.
source "$(dirname "${BASH_SOURCE[0]}")/utf8-locale.sh"
WINEPREFIX="$(mktemp -d /tmp/zi-wine.XXXXXX)/prefix"
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Creates the prefix; on failure says so once, with Wine's own output.
make_wine_prefix() {
  local log
  log="$(dirname "$WINEPREFIX")/wineboot.log"
  if ! command -v wine >/dev/null || ! command -v wineserver >/dev/null; then
    echo "error: the wine and wineserver commands are missing (Debian package: wine)" >&2
    return 1
  fi
  if ! wineboot -i >"$log" 2>&1 || ! wineserver -w; then
    echo "error: the Wine prefix $WINEPREFIX could not be created; wineboot said:" >&2
    tail -n 20 "$log" >&2
    return 1
  fi
}
