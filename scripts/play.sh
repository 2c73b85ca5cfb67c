#!/usr/bin/env bash
# Installs what is missing, builds and runs the game on the desktop host.
# Arguments are passed to the host (try --help); without a display, add
# --headless --frames 600 --screenshot shot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel
if [ ! -x build/desktop/cleanup ]; then
  echo "The desktop host is not built yet; the engine tests run with scripts/test.sh." >&2
  exit 1
fi
exec build/desktop/cleanup "$@"
