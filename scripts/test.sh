#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, with the presets of
# CMakePresets.json:
#   scripts/test.sh            plain build, warnings as errors (build/)
#   scripts/test.sh --sanitize AddressSanitizer + UndefinedBehaviorSanitizer (build-asan/)
#   scripts/test.sh --tsan     ThreadSanitizer, the store's threading tests (build-tsan/)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
mode="${1:-plain}"
case "$mode" in
  plain) preset=plain ;;
  --sanitize) preset=sanitize ;;
  --tsan) preset=tsan ;;
  *) echo "usage: $0 [--sanitize|--tsan]" >&2; exit 2 ;;
esac
cmake --preset "$preset" -G Ninja >/dev/null
cmake --build --preset "$preset" --parallel
ctest --preset "$preset" --parallel "$(nproc)"
