#!/usr/bin/env bash
# Runs a command with drive S: of the Wine prefix on a tiny tmpfs: plenty of bytes free but room
# for only a few files, so an install onto it fails as on a full disk. ZI_SMALL_DRIVE names the
# drive for the tests. Mounting needs root, as the rest of the test run does.
set -euo pipefail
: "${WINEPREFIX:?run under scripts/wine-env.sh}"
mount_point="$(mktemp -d /tmp/zi-small-drive.XXXXXX)"
if ! mount -t tmpfs -o size=16m,nr_inodes=5 zi-small-drive "$mount_point"; then
  echo "with-small-drive.sh: cannot mount a tmpfs at $mount_point (the tests need root)" >&2
  rmdir "$mount_point"
  exit 1
fi
trap 'rm -f "$WINEPREFIX/dosdevices/s:"; umount "$mount_point"; rmdir "$mount_point"' EXIT
ln -sfn "$mount_point" "$WINEPREFIX/dosdevices/s:"
export ZI_SMALL_DRIVE='S:'
"$@"
