#!/usr/bin/env bash
# Makes the README's pictures anew, with the
# real windows drawn offscreen by karuteo-snapshot on the sample route 12:
#   docs/images/board.png, board-2x.png   the board after two データ送り
#   docs/images/console.png               the control panel, its preview open
#                                          on the Full.4SP ticket
#   docs/images/screen.png                both windows on a 1024 x 576 screen
# Run it after a change to how the board or the panel looks, then look at the
# pictures and commit them. The tickets carry the day the script ran.
#   scripts/readme-pictures.sh
# KARUTEO_BUILD_DIR chooses the build folder (default: build beside the sources).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KARUTEO_BUILD_DIR:-$root/build}
[ $# -eq 0 ] || { echo "usage: $0" >&2; exit 2; }

for tool in cmake ninja; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup.sh build first" >&2; exit 1; }
done
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja
cmake --build "$build" --target karuteo-snapshot sample_fare_data sample_plugins

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

snapshot=$build/bin/karuteo-snapshot
sample=$build/data/sample
images=$root/docs/images
mkdir -p "$images"

# Route 12 from its first stop, two stops on: the board, and the panel with
# the ticket of that stop for the first company of the plug-in.
route=(--fare-folder "$sample" --route 12 --section 1 --forward 2)
"$snapshot" "${route[@]}" --ticket-plugin "$sample/plugins/Full.4SP" --company 1 \
  --out "$images/board.png" --console "$images/console.png"
"$snapshot" "${route[@]}" --scale 2 --out "$images/board-2x.png"

# Both windows: further down the route, where more fares show.
shot=$(mktemp -d)
trap 'rm -rf "$shot"' EXIT
"$snapshot" --fare-folder "$sample" --route 12 --section 1 --forward 7 \
  --ticket-plugin "$sample/plugins/Full.4SP" --company 1 \
  --out "$shot/board.png" --screen "$images/screen.png"

ls -l "$images/board.png" "$images/board-2x.png" "$images/console.png" "$images/screen.png"
