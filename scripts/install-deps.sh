#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test Таливерия. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev libqt6printsupport6 qt6-qpa-plugins qt6-translations-l10n
  libsdl2-mixer-dev libfluidsynth-dev fluidsynth timgm6mb-soundfont libxcb1-dev
  libarchive-dev nettle-dev zlib1g-dev
  fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  locales
  xvfb xauth x11-utils x11-apps xdotool netpbm poppler-utils python3 libx11-6
  file dpkg-dev appstream desktop-file-utils parallel
  espeak-ng sox
  clang-14 libclang-rt-14-dev
  python3 shellcheck clang-format
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "All packages are installed."
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
