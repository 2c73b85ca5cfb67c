#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz) with clang's libFuzzer under ASan and
# UBSan into build-fuzz, seeds each corpus from the generated pack and
# tests/data, and runs each target for a fixed time; fails when one crashes.
#   scripts/fuzz.sh                    every target, 30 s each (what CI runs)
#   scripts/fuzz.sh -t 3600 skeleton   one target, an hour
# Targets: particle_plist skeleton bitmap_font store replay host_options.
# A crash leaves its input in build-fuzz/artifacts/; run the target on that
# file to replay it. Without clang (and its libFuzzer) fuzzing is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=30
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    -t) seconds="$2"; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(particle_plist skeleton bitmap_font store replay host_options)

scripts/install-deps.sh clang libclang-rt-dev || echo "fuzz: clang could not be installed" >&2
if ! command -v clang++ >/dev/null || ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null; then
  echo "fuzz: no clang with libFuzzer here; fuzzing skipped"
  exit 0
fi

dir=build-fuzz  # as the fuzz preset of CMakePresets.json has it
cmake --preset fuzz -G Ninja >/dev/null
ASAN_OPTIONS=detect_leaks=0 cmake --build "$dir" --parallel --target asset_pack "${targets[@]/#/fuzz_}"

corpus="$dir/corpus"
pack="$dir/assets-pack"
seed() {
  local target="$1"; shift
  mkdir -p "$corpus/$target"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$corpus/$target/seed-$(basename "$f")"; done
  return 0
}
seed particle_plist "$pack"/*.plist tests/data/particles/*.plist
seed bitmap_font "$pack"/*.fnt tests/data/render/*.fnt
seed store tests/data/store/*.json
seed replay tests/data/fuzz/replay/*
seed host_options tests/data/fuzz/host_options/*
mkdir -p "$corpus/skeleton"
for json in "$pack"/*.json tests/data/skeleton/*.json tests/data/skeleton/rig/*.json; do
  atlas="${json%.json}.atlas"
  [ -f "$atlas" ] || atlas=tests/data/skeleton/rig/rig.atlas
  { cat "$json"; printf '\0'; cat "$atlas"; } >"$corpus/skeleton/seed-$(basename "$json")"
done

mkdir -p "$dir/artifacts"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for target in "${targets[@]}"; do
  echo "fuzz: $target for ${seconds} s"
  log="$dir/fuzz-$target.log"
  if ! "$dir/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 \
      -print_final_stats=1 -artifact_prefix="$dir/artifacts/$target-" "$corpus/$target" >"$log" 2>&1; then
    tail -n 80 "$log" >&2
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: crashed: ${failed[*]} (inputs in $dir/artifacts/)" >&2
  exit 1
fi
echo "fuzz: every target ran ${seconds} s without a crash"
