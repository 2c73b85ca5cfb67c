#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it on the desktop host.
# Arguments are passed to the host (try --help); without a display, add
# --headless --frames 600 --screenshot shot.png.
# It builds into build/ with the same settings as scripts/test.sh (preset
# "plain"), so neither undoes the other's build, but only the program and the
# asset pack, not the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset plain -G Ninja >/dev/null
cmake --build --preset game --parallel
exec build/desktop/cleanup "$@"
