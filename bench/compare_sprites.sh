#!/usr/bin/env bash
# Runs the engine's sprite scene beside the raw SDL floor and the LOVE scene
# (reference programs in the shared bench folder, see README), interleaved
# for several rounds, and prints each program's median frame time and the
# engine's ratios. Only ratios taken in one run mean anything on a shared
# machine.
#   bench/compare_sprites.sh REFERENCE_DIR [BUILD_DIR=build] [N=10000] [ROUNDS=7] [SECONDS=4]
set -euo pipefail
ref="${1:?usage: $0 REFERENCE_DIR [BUILD_DIR] [N] [ROUNDS] [SECONDS]}"
build="${2:-build}"; n="${3:-10000}"; rounds="${4:-7}"; secs="${5:-4}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
# One GL driver for all three, so the figures differ by the program alone.
driver="${SDL_RENDER_DRIVER:-opengles2}"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
gcc -O2 "$ref/sdl-floor/floor.c" -o "$work/floor" $(sdl2-config --cflags --libs) -lm
ms() { sed -n 's/.*ms_per_frame=\([0-9.]*\).*/\1/p'; }
for ((i = 1; i <= rounds; i++)); do
  "$work/floor" "$n" "$secs" "$driver" | ms >> "$work/floor.txt"
  SDL_RENDER_DRIVER="$driver" "$build/bench/sprite_bench" "$n" "$secs" | ms >> "$work/engine.txt"
  if command -v love >/dev/null; then
    (cd "$ref/love-bunnymark" && SDL_RENDER_DRIVER="$driver" timeout $((secs + 20)) love . "$n" "$secs" 2>/dev/null) | ms >> "$work/love.txt" || true
  fi
  echo "round $i: floor $(tail -1 "$work/floor.txt") engine $(tail -1 "$work/engine.txt") love $(tail -1 "$work/love.txt" 2>/dev/null || echo -)"
done
median() { sort -g "$1" | awk '{v[NR]=$1} END {if (NR) print (NR % 2 ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2)}'; }
f="$(median "$work/floor.txt")"; e="$(median "$work/engine.txt")"
l="$( [ -s "$work/love.txt" ] && median "$work/love.txt" || echo "")"
echo "median ms/frame at $n sprites: floor $f engine $e love ${l:--}"
awk -v e="$e" -v f="$f" 'BEGIN {printf "engine / floor: %.2fx (target 1.2x or less)\n", e / f}'
[ -n "$l" ] && awk -v e="$e" -v l="$l" 'BEGIN {printf "engine / love:  %.2fx (target 1.0x or less)\n", e / l}'
# Per round too: the load on a shared machine moves all three together.
paste "$work/engine.txt" "$work/floor.txt" | awk '{print $1 / $2}' > "$work/rf.txt"
awk -v m="$(median "$work/rf.txt")" 'BEGIN {printf "median of per-round engine / floor: %.2fx\n", m}'
if [ -s "$work/love.txt" ]; then
  paste "$work/engine.txt" "$work/love.txt" | awk 'NF == 2 {print $1 / $2}' > "$work/rl.txt"
  awk -v m="$(median "$work/rl.txt")" 'BEGIN {printf "median of per-round engine / love:  %.2fx\n", m}'
fi
