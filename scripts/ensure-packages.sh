#!/usr/bin/env bash
# Installs the Debian packages (and the zh_CN.UTF-8 and en_US.UTF-8 locales) that building, running and testing
# Korvane need. Quick when everything is present. Usage: scripts/ensure-packages.sh [package...]
set -euo pipefail

packages=(cmake ninja-build g++ libgtest-dev python3 g++-mingw-w64-x86-64-posix wine wine64
          xvfb x11-utils xdotool fonts-wqy-microhei locales imagemagick "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi

# zh_CN.UTF-8 for the program's prefixes; en_US.UTF-8 for the check that its texts do not depend
# on a Chinese system code page.
for loc in zh_CN en_US; do
  if ! locale -a 2>/dev/null | grep -qi "^$loc\.utf8$"; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    grep -q "^$loc.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null ||
      echo "$loc.UTF-8 UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null
  fi
done
