#!/usr/bin/env bash
# Runs a command in a fresh Wine prefix in high contrast, on its own virtual X screen; then ends that prefix's
# server and removes the prefix.
# Wine 8 keeps no high-contrast setting (SPI_SETHIGHCONTRAST fails, SPI_GETHIGHCONTRAST answers "not available"),
# so the prefix holds high contrast as Windows records it in the user profile, and its colours as a
# high-contrast scheme with the visual style off, as Windows draws in high contrast. The scheme's colours all
# have a blue part between 80 and 128, so that no colour the windows might fix (white, black, red, green, the
# pictures' colours, the dark palette's greys) is one of them or lies between two of them.
# Usage: with-high-contrast-prefix.sh command [arguments...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [[ -z "${ZI_CONTRAST_SCREEN:-}" ]]; then
  export ZI_CONTRAST_SCREEN=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
source "$here/wine-env.sh"
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
"$here/make-wine-prefix.sh"
scheme=(
  Scrollbar "48 0 88" Background "0 0 96" ActiveTitle "0 0 96" InactiveTitle "48 0 88" Menu "0 0 96"
  Window "0 0 96" WindowFrame "255 255 112" MenuText "255 255 112" WindowText "255 255 112"
  TitleText "255 255 112" ActiveBorder "48 0 88" InactiveBorder "48 0 88" AppWorkspace "0 0 96"
  Hilight "0 128 128" HilightText "255 255 112" ButtonFace "48 0 88" ButtonShadow "96 64 112"
  GrayText "160 160 96" ButtonText "255 224 96" InactiveTitleText "160 160 96" ButtonHilight "200 160 128"
  ButtonDkShadow "32 0 80" ButtonLight "160 120 120" InfoText "255 255 112" InfoWindow "0 0 96"
  ButtonAlternateFace "48 0 88" HotTrackingColor "0 255 128" GradientActiveTitle "0 0 96"
  GradientInactiveTitle "48 0 88" MenuHilight "0 128 128" MenuBar "0 0 96"
)
reg="$(dirname "$WINEPREFIX")/high-contrast.reg"
{
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\Colors]\r\n'
  for ((i = 0; i < ${#scheme[@]}; i += 2)); do printf '"%s"="%s"\r\n' "${scheme[i]}" "${scheme[i + 1]}"; done
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager]\r\n"ThemeActive"="0"\r\n'
  printf '\r\n[HKEY_CURRENT_USER\\Control Panel\\Accessibility\\HighContrast]\r\n"Flags"="127"\r\n'
} >"$reg"
wine regedit /S "Z:${reg//\//\\}" >/dev/null 2>&1
wineserver -w
"$@"
