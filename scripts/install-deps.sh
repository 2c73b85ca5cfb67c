#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the asset pack need,
# and any named as arguments (scripts/fuzz.sh asks for clang).
set -euo pipefail
packages=("$@"
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libmpg123-dev
  libpugixml-dev nlohmann-json3-dev zlib1g-dev libmp3lame-dev libcairo2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dseg
  libegl1 libgles2 libgl1-mesa-dri xvfb xauth
  # SDL's X11 message boxes (the exit and back-to-map questions) draw with a
  # core X font; without one they fail and the host answers no.
  xfonts-base
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
