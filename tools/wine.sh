#!/usr/bin/env bash
# Runs a Windows program under wine in the Windows installation (wine prefix)
# given as the first argument, making it first when it does not exist yet;
# with no program, only makes it:
#   tools/wine.sh PREFIX [PROGRAM [ARGUMENTS...]]
# Debian installs the 64-bit loader in wine's library folder, not on PATH.
# Wine's debug output is off, and so are the .NET and HTML engines that a new
# installation would offer to download.
set -euo pipefail

export WINEPREFIX=$1
shift
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  "$wine" wineboot --init >/dev/null 2>&1
  /usr/lib/wine/wineserver -w
fi
[ $# -eq 0 ] && exit 0
exec "$wine" "$@"
