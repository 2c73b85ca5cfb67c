#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, with the presets of
# CMakePresets.json:
#   scripts/test.sh            plain build, warnings as errors (build/)
#   scripts/test.sh --sanitize AddressSanitizer + UndefinedBehaviorSanitizer (build-asan/)
#   scripts/test.sh --tsan     ThreadSanitizer, the store's threading tests (build-tsan/)
#   scripts/test.sh --clang    everything built by clang, warnings as errors (build-clang/)
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-plain}"
packages=()
case "$mode" in
  plain) preset=plain ;;
  --sanitize) preset=sanitize ;;
  --tsan) preset=tsan ;;
  --clang) preset=clang; packages=(clang) ;;
  *) echo "usage: $0 [--sanitize|--tsan|--clang]" >&2; exit 2 ;;
esac
scripts/install-deps.sh "${packages[@]}"
if [ "$preset" = clang ] && ! command -v clang++ >/dev/null; then
  echo "test.sh: no clang++ here, and it could not be installed" >&2
  exit 1
fi
cmake --preset "$preset" -G Ninja >/dev/null
cmake --build --preset "$preset" --parallel
ctest --preset "$preset" --parallel "$(nproc)"
