#!/usr/bin/env bash
# Runs a Windows program under wine in the Windows installation (wine prefix)
# given as the first argument, making it first when it does not exist yet;
# with no program, only makes it:
#   tools/wine.sh PREFIX [PROGRAM [ARGUMENTS...]]
# The installation is 32-bit Windows (WINEARCH=win32), as the program is;
# Debian installs wine32's loader in wine's library folder, not on PATH.
# Wine's debug output is off, and so are the .NET and HTML engines that a new
# installation would offer to download.
set -euo pipefail

export WINEPREFIX=$1
shift
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# What Windows has no such variable for stays out: the Windows C library reads
# a zone's name in TZ (Europe/Rome) as UTC, and a Windows Firebird engine
# would write its lock files among this machine's engine's.
unset TZ FIREBIRD_LOCK FIREBIRD_TMP
wine=/usr/lib/wine/wine

# An installation made by the 64-bit program of earlier versions cannot run
# as a 32-bit one: it is made again.
if [ -f "$WINEPREFIX/system.reg" ] && ! grep -qx '#arch=win32' "$WINEPREFIX/system.reg"; then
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
  /usr/lib/wine/wineserver -w
fi
[ $# -eq 0 ] && exit 0
exec "$wine" "$@"
