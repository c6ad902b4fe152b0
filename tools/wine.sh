#!/usr/bin/env bash
# Runs a Windows program under wine in the Windows installation (wine prefix)
# given as the first argument, making it first when it does not exist yet;
# with no program, only makes it:
#   tools/wine.sh PREFIX [PROGRAM [ARGUMENTS...]]
# The installation is 32-bit Windows (WINEARCH=win32), as the program is;
# Debian installs wine32's loader in wine's library folder, not on PATH.
# Wine's debug output is off, and so are the .NET and HTML engines that a new
# installation would offer to download. Each installation also has a drive
# N:, the folder of C:, that Windows reports as a network drive (wine's
# HKLM\Software\Wine\Drives "N:"="network"): the tests name folders through
# a drive letter mapped to the network with it.
set -euo pipefail

export WINEPREFIX=$1
shift
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# What Windows has no such variable for stays out: the Windows C library reads
# a zone's name in TZ (Europe/Rome) as UTC, and a Windows Firebird engine
# would write its lock files among this machine's engine's.
unset TZ FIREBIRD_LOCK FIREBIRD_TMP
wine=/usr/lib/wine/wine

# An installation made by earlier versions of this script (64-bit, which
# cannot run as a 32-bit one, or without drive N:) is made again.
if [ -f "$WINEPREFIX/system.reg" ] &&
  { ! grep -qx '#arch=win32' "$WINEPREFIX/system.reg" || [ ! -L "$WINEPREFIX/dosdevices/n:" ]; }; then
  rm -rf "$WINEPREFIX"
fi

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  # Wine's first process of a new installation is started with the display
  # set: the installation's desktop binds to the display that it finds.
  if [ -z "${DISPLAY:-}" ]; then
    echo "wine.sh: a new Windows installation needs a display (DISPLAY, or xvfb-run)" >&2
    exit 1
  fi
  mkdir -p "$WINEPREFIX"
  "$wine" wineboot --init >/dev/null 2>&1
  "$wine" reg add 'HKLM\Software\Wine\Drives' /v N: /d network /f >/dev/null 2>&1
  /usr/lib/wine/wineserver -w
  # Wine learns its drives and their types when it starts: the next process
  # finds N:.
  ln -s ../drive_c "$WINEPREFIX/dosdevices/n:"
  # The folder of a Windows Firebird engine's lock files, which an engine
  # makes at its first start: engines started together in a new installation
  # (test programs side by side) race to make it, and the loser fails ("Can't
  # create directory", error 183).
  mkdir -p "$WINEPREFIX/drive_c/ProgramData/firebird"
fi
[ $# -eq 0 ] && exit 0
exec "$wine" "$@"
