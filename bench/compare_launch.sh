#!/usr/bin/env bash
# Launch in a window, side by side: the program (`cleanup --frames 1`: exec
# to its first frame presented, and out), a bare SDL window (the reference
# folder's launch/floor.c: video, a shown window, an accelerated renderer, one
# cleared frame) and LOVE showing one frame (launch/love-1frame, if `love` is
# installed), on one private Xvfb display, interleaved round by round. Prints
# each one's median and the program's median ratio to the others, taken round
# by round: only ratios taken in one run mean anything on a shared machine.
#   bench/compare_launch.sh REFERENCE_DIR [BUILD_DIR=build] [ROUNDS=9]
set -euo pipefail
ref="${1:?usage: $0 REFERENCE_DIR [BUILD_DIR] [ROUNDS]}"
build="${2:-build}"; rounds="${3:-9}"
app="$(realpath "$build/desktop/cleanup")"
ref="$(realpath "$ref")"
command -v Xvfb >/dev/null || { echo "$0: needs Xvfb (Debian: xvfb)" >&2; exit 2; }
work="$(mktemp -d)"
gcc -O2 "$ref/launch/floor.c" -o "$work/floor" $(sdl2-config --cflags --libs)

# A display of our own: software GL, nothing else drawing on it.
display=$((100 + RANDOM % 800))
while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display"

# Microseconds from exec to exit; 0 when it failed.
us() {
  local t0 t1
  t0=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo 0; return; }
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000))
}
game() { rm -rf "$work/data"; us "$app" --frames 1 --writable "$work/data"; }
love1() { if command -v love >/dev/null; then (cd "$ref/launch/love-1frame" && us love .); else echo 0; fi; }

# The first runs fill the page cache and the GL driver's shader cache.
game >/dev/null; us "$work/floor" >/dev/null; love1 >/dev/null
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((i = 1; i <= rounds; i++)); do
  echo "$(game) $(us "$work/floor") $(love1)" | tee -a "$work/rounds" | awk -v i="$i" '{printf "round %d: game %.1f floor %.1f LOVE %.1f ms\n", i, $1 / 1000, $2 / 1000, $3 / 1000}'
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
if awk '$1 == 0 || $2 == 0 {bad = 1} END {exit !bad}' "$work/rounds"; then
  echo "$0: a launch failed (run $app --frames 1 on this display to see why)" >&2
  exit 1
fi
median() { sort -g | awk '{v[NR]=$1} END {printf "%.2f", (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
echo "game   $(awk '{print $1 / 1000}' "$work/rounds" | median) ms (target 150 at most)"
echo "floor  $(awk '{print $2 / 1000}' "$work/rounds" | median) ms   game/floor $(awk '{print $1 / $2}' "$work/rounds" | median)x"
if command -v love >/dev/null; then
  echo "LOVE   $(awk '{print $3 / 1000}' "$work/rounds" | median) ms   game/LOVE $(awk '$3 > 0 {print $1 / $3}' "$work/rounds" | median)x (target 1.0x at most)"
fi
