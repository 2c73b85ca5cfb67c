#!/usr/bin/env bash
# The program itself, headless: how long it takes to its first frame, and how
# fast replays play, with their peak memory: one from the title through the
# map into the road level, and each level's own playthrough among the test
# replays (tests/data/replays). Medians of several runs.
#   bench/headless_bench.sh [BUILD_DIR=build] [RUNS=9]
set -euo pipefail
build="${1:-build}"; runs="${2:-9}"
cleanup="$build/desktop/cleanup"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
median() { sort -g | awk '{v[NR]=$1} END {print (NR % 2 ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2)}'; }
now() { date +%s%N; }

for ((i = 0; i < runs; i++)); do
  t0=$(now); "$cleanup" --headless --frames 1 --writable "$work/data" >/dev/null 2>&1; t1=$(now)
  echo $(( (t1 - t0) / 1000 ))
done | median | awk '{printf "launch to first frame and out (--frames 1): %.1f ms (target under 150)\n", $1 / 1000}'

# Plays a replay to its frame count; prints "<seconds of play> <wall s> <peak MB>", medians of the runs.
play() {
  local replay="$1" frames="$2"
  : > "$work/play.txt"; : > "$work/mems.txt"
  for ((i = 0; i < runs; i++)); do
    rm -rf "$work/data"
    t0=$(now)
    if [ -x /usr/bin/time ]; then
      /usr/bin/time -f "%M" -o "$work/mem.txt" "$cleanup" --headless --seed 1 --frames "$frames" \
        --replay "$replay" --trace "$work/trace.txt" --writable "$work/data" >/dev/null 2>&1
      cat "$work/mem.txt" >> "$work/mems.txt"
    else
      "$cleanup" --headless --seed 1 --frames "$frames" --replay "$replay" --trace "$work/trace.txt" \
        --writable "$work/data" >/dev/null 2>&1
    fi
    t1=$(now)
    echo $(( (t1 - t0) / 1000 )) >> "$work/play.txt"
  done
  local us mb=0
  us=$(median < "$work/play.txt")
  [ -s "$work/mems.txt" ] && mb=$(median < "$work/mems.txt" | awk '{printf "%.0f", $1 / 1024}')
  awk -v us="$us" -v f="$frames" -v mb="$mb" 'BEGIN {printf "%6.0f s of play %7.3f s %6.0fx real time %7.0f fps %4d MB peak\n", f / 60, us / 1e6, (f / 60) / (us / 1e6), f / (us / 1e6), mb}'
}

# Play, the map, the road site, then the level plays on to the last frame.
printf '90 down 530 320\n92 up 530 320\n250 down 496 472\n252 up 496 472\n' > "$work/road.txt"
printf '%-34s ' "title, map, road level (7200 frames)"
play "$work/road.txt" 7200
grep -q "scene Road_viwe" "$work/trace.txt" || { echo "the replay did not reach the road level" >&2; exit 1; }

here="$(cd "$(dirname "$0")/.." && pwd)"
for replay in "$here"/tests/data/replays/*.replay; do
  [ -e "$replay" ] || continue
  last=$(grep -v '^#' "$replay" | awk 'NF {n = $1} END {print n + 0}')
  printf '%-34s ' "$(basename "$replay" .replay)"
  play "$replay" $((last + 150))
done
