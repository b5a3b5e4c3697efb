#!/usr/bin/env bash
# Makes (or reuses) a 64-bit Wine prefix in which korvane.exe runs as on a Chinese Windows:
#   scripts/wine-prefix.sh <prefixdir> [settings.reg]
# - locale zh_CN.UTF-8, so GetACP() = GetOEMCP() = 936 (the locale must be generated); another
#   one when KV_PREFIX_LANG names it (en_US.UTF-8 for the check of a non-Chinese system);
# - 宋体/SimSun/新宋体/NSimSun/MS Shell Dlg/MS Shell Dlg 2/Tahoma replaced by WenQuanYi Micro Hei,
#   so Chinese captions are drawn;
# - Wine draws the window frames itself (X11 Driver "Decorated"="N"), so a window has its caption
#   and borders, and the metrics Windows would give, even on an X server without a window manager;
# - no Mono/Gecko download prompts;
# - the keys and values of settings.reg (UTF-8, .reg lines without the header) when given.
# All the registry settings are written in one import. Each Wine call has a time limit
# (KV_PREFIX_LIMIT_S seconds, 120 by default); a call that fails or runs out of time is made once
# more after the prefix's server has been restarted, and a second fault ends the script with
# "set-up: <call> ..." on standard error.
# A prefix that was finished before (the stamp file korvane-prefix.ok in it) is reused as it is
# (settings.reg is still imported into it).
# Callers run programs in it with the same environment: see the exports below.
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
  echo "usage: $0 <prefixdir> [settings.reg]" >&2
  exit 2
fi
extra="${2:-}"
if [[ -n "$extra" ]]; then
  extra="$(cd "$(dirname "$extra")" && pwd)/$(basename "$extra")"
fi

mkdir -p "$1"
export WINEPREFIX
WINEPREFIX="$(cd "$1" && pwd)"
export WINEARCH=win64
export LANG="${KV_PREFIX_LANG:-zh_CN.UTF-8}" LC_ALL="${KV_PREFIX_LANG:-zh_CN.UTF-8}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=d"
limit="${KV_PREFIX_LIMIT_S:-120}"

# Runs one Wine call within the limit; on a fault restarts the prefix's server and runs it once
# more. Its output goes to korvane-prefix.log in the prefix.
step() {
  local attempt status fault
  for attempt in 1 2; do
    status=0
    timeout -k 5 "$limit" "$@" >>"$WINEPREFIX/korvane-prefix.log" 2>&1 || status=$?
    if [[ $status -eq 0 ]]; then
      return 0
    fi
    if [[ $status -eq 124 || $status -eq 137 ]]; then
      fault="timed out after $limit s"
    else
      fault="failed (exit code $status)"
    fi
    if [[ $attempt -eq 1 ]]; then
      timeout -k 5 "$limit" wineserver -k >/dev/null 2>&1 || true
    fi
  done
  echo "set-up: $* $fault, the second time after the prefix's server was restarted" >&2
  exit 1
}

stamp="$WINEPREFIX/korvane-prefix.ok"
version=2
fresh=1
if [[ -f "$stamp" && "$(cat "$stamp")" == "$version" ]]; then
  fresh=0
  [[ -z "$extra" ]] && exit 0
fi

if [[ $fresh -eq 1 ]]; then
  step wineboot -i
  step wineserver -w
fi

settings="$WINEPREFIX/korvane-prefix.reg"
{
  printf '\xff\xfe'
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    if [[ $fresh -eq 1 ]]; then
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
      for face in "宋体" "SimSun" "新宋体" "NSimSun" "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma" "微软雅黑" "Microsoft YaHei"; do
        printf '"%s"="WenQuanYi Micro Hei"\r\n' "$face"
      done
      printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Decorated"="N"\r\n\r\n'
    fi
    if [[ -n "$extra" ]]; then
      sed 's/\r*$/\r/' "$extra"
      printf '\r\n'
    fi
  } | iconv -f UTF-8 -t UTF-16LE
} >"$settings"
step wine reg import "Z:${settings//\//\\}"
step wineserver -w

echo "$version" >"$stamp"
