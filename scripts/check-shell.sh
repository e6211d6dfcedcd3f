#!/usr/bin/env bash
# Fails when shellcheck warns about one of the shell scripts: the scripts, the CI's run and the
# tests of the real program.
set -euo pipefail
cd "$(dirname "$0")/.."
shellcheck --external-sources scripts/*.sh tests/app/*.sh .ci/run
echo "check-shell: the scripts are clean"
