#!/usr/bin/env bash
# The program itself, headless: how long it takes to its first frame, and how
# fast a replay that goes from the title through the map into the road level
# plays, with its peak memory. Medians of several runs.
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

# Play, the map, the road site, then the level plays on to the last frame.
printf '90 down 530 320\n92 up 530 320\n250 down 496 472\n252 up 496 472\n' > "$work/road.txt"
frames=7200
for ((i = 0; i < runs; i++)); do
  rm -rf "$work/data"
  t0=$(now)
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f "%M" -o "$work/mem.txt" "$cleanup" --headless --seed 1 --frames "$frames" \
      --replay "$work/road.txt" --trace "$work/trace.txt" --writable "$work/data" >/dev/null 2>&1
    cat "$work/mem.txt" >> "$work/mems.txt"
  else
    "$cleanup" --headless --seed 1 --frames "$frames" --replay "$work/road.txt" --trace "$work/trace.txt" \
      --writable "$work/data" >/dev/null 2>&1
  fi
  t1=$(now)
  echo $(( (t1 - t0) / 1000 )) >> "$work/play.txt"
done
grep -q "scene Road_viwe" "$work/trace.txt" || { echo "the replay did not reach the road level" >&2; exit 1; }
us=$(median < "$work/play.txt")
awk -v us="$us" -v f="$frames" 'BEGIN {printf "title, map and road level, %d frames (%.0f s of play): %.3f s, %.0fx real time, %.0f fps\n", f, f / 60, us / 1e6, (f / 60) / (us / 1e6), f / (us / 1e6)}'
[ -s "$work/mems.txt" ] && median < "$work/mems.txt" | awk '{printf "peak memory of that run: %.0f MB\n", $1 / 1024}'
exit 0
