#!/usr/bin/env bash
# Makes (or reuses) a 64-bit Wine prefix in which korvane.exe runs as on a Chinese Windows:
#   scripts/wine-prefix.sh <prefixdir>
# - locale zh_CN.UTF-8, so GetACP() = GetOEMCP() = 936 (the locale must be generated); another
#   one when KV_PREFIX_LANG names it (en_US.UTF-8 for the check of a non-Chinese system);
# - 宋体/SimSun/新宋体/NSimSun/MS Shell Dlg/MS Shell Dlg 2/Tahoma replaced by WenQuanYi Micro Hei,
#   so Chinese captions are drawn;
# - Wine draws the window frames itself (X11 Driver "Decorated"="N"), so a window has its caption
#   and borders, and the metrics Windows would give, even on an X server without a window manager;
# - no Mono/Gecko download prompts.
# A prefix that was finished before (the stamp file korvane-prefix.ok in it) is reused as it is.
# Callers run programs in it with the same environment: see the exports below.
set -euo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: $0 <prefixdir>" >&2
  exit 2
fi

mkdir -p "$1"
export WINEPREFIX
WINEPREFIX="$(cd "$1" && pwd)"
export WINEARCH=win64
export LANG="${KV_PREFIX_LANG:-zh_CN.UTF-8}" LC_ALL="${KV_PREFIX_LANG:-zh_CN.UTF-8}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=d"

stamp="$WINEPREFIX/korvane-prefix.ok"
version=2
if [[ -f "$stamp" && "$(cat "$stamp")" == "$version" ]]; then
  exit 0
fi

wineboot -i >/dev/null 2>&1
wineserver -w

reg() { wine reg add "$@" /f >/dev/null 2>&1; }
for face in "宋体" "SimSun" "新宋体" "NSimSun" "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma" "微软雅黑" "Microsoft YaHei"; do
  reg 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d "WenQuanYi Micro Hei"
done
reg 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N
wineserver -w

echo "$version" >"$stamp"
