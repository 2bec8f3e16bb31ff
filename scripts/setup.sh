#!/usr/bin/env bash
# One-command set-up for Debian 12.
#   scripts/setup.sh run    install what is missing, build the simulator and its
#                           sample data (no tests), start it on the sample data
#   scripts/setup.sh test   install what is missing, build everything, run every test headless,
#                           then again under the sanitizers, then the fuzzers
#                           (scripts/ci-extra.sh)
#   scripts/setup.sh build  install what is missing and build everything
# CMAKE_BUILD_PARALLEL_LEVEL sets the number of build jobs (default: one a core).
set -euo pipefail

mode=${1:-run}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KARUTEO_BUILD_DIR:-$root/build}

# The packages of deps.txt, one a line; those marked "# test only" are
# needed by the test mode alone.
wanted_packages() {
  awk -v testing="$1" '{
    only = $0 ~ /#[[:space:]]*test only/
    sub(/#.*/, ""); gsub(/[[:space:]]/, "")
    if ($0 != "" && (testing || !only)) print
  }' "$root/scripts/deps.txt"
}

install_missing() {
  local wanted missing=()
  mapfile -t wanted < <(wanted_packages "$([ "$mode" = test ] && echo 1 || echo 0)")
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# Everything, or only the targets named: the run mode needs the simulator
# and the sample folder, not the tests, benchmarks and measuring programs.
build_targets() {
  cmake -S "$root" -B "$build" -G Ninja ${KARUTEO_CMAKE_ARGS:-}
  cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "$@"
}

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

install_missing

case "$mode" in
  build) build_targets ;;
  run)
    # The simulator, and the command-line tools the guide has its users run.
    build_targets --target karuteo karuteo-gtfs karuteo-hy3 karuteo-speak sample_data
    # The sample routes are built into this folder; an empty fare folder
    # setting reads from the current folder, so the simulator starts on them.
    cd "$build/data/sample"
    exec "$build/bin/karuteo"
    ;;
  test)
    build_targets
    export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
    mkdir -p "$build/xdg-runtime" && chmod 700 "$build/xdg-runtime"
    ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
    # The suite again under the sanitizers, and a short run of each fuzzer.
    "$root/scripts/ci-extra.sh"
    ;;
  *)
    echo "usage: $0 run|test|build" >&2
    exit 2
    ;;
esac
