#!/usr/bin/env bash
# Installs what is needed, builds the release and starts the game from its folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
exec build/release/game/taliveria "$@"
