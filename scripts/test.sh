#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   scripts/test.sh            plain build, warnings as errors
#   scripts/test.sh --sanitize AddressSanitizer + UndefinedBehaviorSanitizer
#   scripts/test.sh --tsan     ThreadSanitizer (the store's threading tests)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
mode="${1:-plain}"
case "$mode" in
  plain) dir=build; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  --sanitize) dir=build-asan; flags=(-DCMAKE_BUILD_TYPE=Debug -DCLEANUP_SANITIZE=ON) ;;
  --tsan) dir=build-tsan; flags=(-DCMAKE_BUILD_TYPE=Debug -DCLEANUP_TSAN=ON) ;;
  *) echo "usage: $0 [--sanitize|--tsan]" >&2; exit 2 ;;
esac
cmake -S . -B "$dir" -G Ninja -DCLEANUP_WERROR=ON "${flags[@]}" >/dev/null
cmake --build "$dir" --parallel
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
filter=()
if [ "$mode" = "--tsan" ]; then filter=(-L threads); fi
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" "${filter[@]}"
