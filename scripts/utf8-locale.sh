# Sourced by every script that starts Wine: Wine converts file names through the
# locale, so without a UTF-8 one names like "Grüße.txt" cannot be made.
case "${LC_ALL:-${LC_CTYPE:-${LANG:-}}}" in
  *.UTF-8 | *.utf8 | *.UTF8 | *.utf-8) ;;
  *) export LC_ALL=C.UTF-8 ;;
esac
