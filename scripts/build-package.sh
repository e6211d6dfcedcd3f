#!/usr/bin/env bash
# Builds the Debian package of the game with the release preset:
# build/release/taliveria_<version>_<architecture>.deb. Install it with
#   sudo apt install ./build/release/taliveria_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs="$(nproc)"
cmake --preset release
cmake --build --preset release -j "$jobs"
cpack --preset release
ls build/release/taliveria_*.deb
