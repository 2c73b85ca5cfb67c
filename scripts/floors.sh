#!/usr/bin/env bash
# Lists the include edges between the engine's folders, top floor first, and
# fails when one points up or sideways: a folder includes only folders on
# floors below its own. The SDL backends (render/sdl, audio/sdl) sit just
# above the interfaces they implement, and nothing portable names them. Also
# fails when the engine includes the game, the hosts or the tests, or when the
# game (Classes/, host/) includes SDL or an engine backend.
#   scripts/floors.sh      the edges and how many includes each has
#   scripts/floors.sh -v   also every include behind each edge
set -euo pipefail
cd "$(dirname "$0")/.."

# Lowest first; the folders of one floor do not include each other.
floors=(
  "base"
  "io host input"
  "render audio"
  "render/sdl audio/sdl"
  "scene"
  "action ui skeleton"
  "app"
)

verbose=0
[ "${1:-}" = "-v" ] && verbose=1
status=0

# "file:line:#include ..." for every include of the engine's sources.
includes=$(grep -rn --include='*.h' --include='*.cpp' -E '^#include ["<]' engine || true)

awk -v verbose="$verbose" -v floorList="$(printf '%s\n' "${floors[@]}")" '
function module(path,    parts, n) {
    # engine/render/sdl/SdlRenderer.h is render/sdl; engine/scene/Node.h is scene.
    n = split(path, parts, "/")
    if (n >= 4 && parts[3] == "sdl") return parts[2] "/sdl"
    return parts[2]
}
BEGIN {
    nfloors = split(floorList, floorLine, "\n")
    nmods = 0
    for (f = 1; f <= nfloors; ++f) {
        k = split(floorLine[f], names, " ")
        for (i = 1; i <= k; ++i) { floorOf[names[i]] = f; order[++nmods] = names[i] }
    }
    nedges = 0
    bad = 0
}
{
    file = $0; sub(/:.*/, "", file)
    text = $0; sub(/^[^:]*:[^:]*:/, "", text)
    from = module(file)
    if (!(from in floorOf)) { printf "floors: %s is in a folder no floor names\n", file; bad = 1; next }
    if (text ~ /^#include </) {
        if (text ~ /<SDL/ && from !~ /\/sdl$/) { printf "floors: %s includes SDL outside a backend: %s\n", file, text; bad = 1 }
        next
    }
    inc = text; sub(/^#include "/, "", inc); sub(/".*/, "", inc)
    if (inc !~ /^engine\//) { printf "floors: %s includes %s, outside the engine\n", file, inc; bad = 1; next }
    to = module(inc)
    if (to == from) next
    if (!(to in floorOf)) { printf "floors: %s includes %s, in a folder no floor names\n", file, inc; bad = 1; next }
    edge = from SUBSEP to
    if (!(edge in count)) { edgeFrom[++nedges] = from; edgeTo[nedges] = to }
    count[edge]++
    line = sprintf("      %s: %s\n", file, inc)
    if (to ~ /\/sdl$/ && from !~ /\/sdl$/) why[edge] = "names a backend"
    else if (floorOf[to] == floorOf[from]) why[edge] = "sideways"
    else if (floorOf[to] > floorOf[from]) why[edge] = "UP"
    if (verbose || (edge in why)) detail[edge] = detail[edge] line
}
END {
    for (f = nfloors; f >= 1; --f) {
        printf "floor %d: %s\n", f - 1, floorLine[f]
        for (m = 1; m <= nmods; ++m) {
            if (floorOf[order[m]] != f) continue
            # Edges of this folder, by the floor they reach, highest first.
            for (g = nfloors; g >= 1; --g)
                for (t = 1; t <= nmods; ++t) {
                    if (floorOf[order[t]] != g) continue
                    edge = order[m] SUBSEP order[t]
                    if (!(edge in count)) continue
                    printf "  %-12s -> %-12s %4d%s\n", order[m], order[t], count[edge], (edge in why) ? "   " why[edge] : ""
                    printf "%s", detail[edge]
                    if (edge in why) bad = 1
                }
        }
    }
    exit bad
}' <<<"$includes" || status=1

game=$(grep -rn --include='*.h' --include='*.cpp' -E '^#include .*(SDL|"engine/[a-z]+/sdl/)' Classes host || true)
if [ -n "$game" ]; then
  echo "floors: the game includes SDL or an engine backend:"
  echo "$game"
  status=1
fi

if [ "$status" -ne 0 ]; then
  echo "floors: an include goes up, sideways or out of its place" >&2
  exit 1
fi
echo "floors: every include between engine folders points down"
