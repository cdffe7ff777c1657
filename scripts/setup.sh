#!/usr/bin/env bash
# Installs, only when missing, every Debian package that the build, the data generators
# and the tests need. Safe to run again: it does nothing when all is there.
set -euo pipefail

packages=(
  build-essential g++ cmake pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev
  unifont
  libfreetype-dev fonts-wqy-zenhei xfonts-wqy fonts-dejavu-core fonts-liberation2
  espeak-ng sox
  xvfb xauth x11-utils libx11-dev libxtst-dev gdb strace
  libpng-dev zlib1g-dev
  xdg-utils
  libsodium-dev
  wordnet-base
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
