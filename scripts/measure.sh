#!/usr/bin/env bash
# Builds the program's measuring programs and benchmarks in a Release build
# folder of their own, runs every measurement and prints one line per figure.
# docs/performance.md says what each figure means.
#
#   scripts/measure.sh [BUILD_DIR]      (default: build-measure in the sources)
#
# RUNS (default 10) is how many separate processes the start-up and the reset
# are measured in, and how many times SetChimei's benchmark is run;
# SCROLL_RUNS (default 5) how many 10-second scroll runs are made on each
# platform. The Xvfb figures need xvfb-run (package xvfb) and are skipped
# without it.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-measure}
runs=${RUNS:-10}
scroll_runs=${SCROLL_RUNS:-5}

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/karuteo-runtime-$(id -u)}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# No sound card is needed; where there is none, the program falls back to
# SDL's silent driver itself.

log=$build/measure.log
mkdir -p "$build"
: >"$log"

echo "building in $build (Release)..." >&2
if ! { cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
         -DKARUTEO_BENCHMARKS=ON && cmake --build "$build"; } >>"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "the build failed; all of it is in $log" >&2
  exit 1
fi
bin=$build/bin
bench=$build/bench
if [ ! -x "$bench/bench_farefile" ]; then
  echo "the benchmarks were not built: Google Benchmark (libbenchmark-dev) is missing" >&2
  exit 1
fi
sample=$build/data/sample

# "NAME: median M UNIT (min A, max B; N runs)" of the numbers on stdin, the
# same line the measuring programs print.
summarize() {
  local name=$1 unit=$2
  sort -g | awk -v name="$name" -v unit="$unit" '
    function fig(v,  a) { a = v < 0 ? -v : v; return sprintf(a >= 100 ? "%.1f" : a >= 10 ? "%.2f" : "%.3f", v) }
    { v[NR] = $1 }
    END {
      if (NR == 0) { print name ": no figures" > "/dev/stderr"; exit 1 }
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%s: median %s %s (min %s, max %s; %d %s)\n", name, fig(m), unit, fig(v[1]), fig(v[NR]), NR, NR == 1 ? "run" : "runs"
    }'
}

# The value of one column (named in the CSV header) of the benchmark rows
# whose name matches a pattern, from Google Benchmark's CSV output on stdin.
csv_column() {
  local row=$1 column=$2
  awk -F, -v row="$row" -v column="$column" '
    NR == 1 { for (i = 1; i <= NF; i++) { h = $i; gsub(/"/, "", h); if (h == column) c = i }; next }
    { n = $1; gsub(/"/, "", n) }
    c && n ~ row { print $c }'
}

under_xvfb() {
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
}
have_xvfb() { command -v xvfb-run >/dev/null 2>&1; }

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
read -r load1 _ </proc/loadavg
echo "machine: $(nproc) CPUs, ${cpu:-unknown CPU}, Debian $(cat /etc/debian_version 2>/dev/null || echo '?'), load average $load1 at the start"

# Start-up and memory, started in the sample folder as the menu entry does.
measure_startup() { (cd "$sample" && "$bin/karuteo-measure-startup" --runs "$runs" "$@") 2>>"$log"; }
QT_QPA_PLATFORM=offscreen measure_startup --label offscreen
# SDL's silent driver chosen up front: set against the line above, what the
# attempt at a sound device costs where there is none.
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy measure_startup --label "offscreen, SDL_AUDIODRIVER=dummy" |
  grep '^start-up to'
if have_xvfb; then
  (cd "$sample" && under_xvfb "$bin/karuteo-measure-startup" --runs "$runs" --label "xcb, Xvfb") 2>>"$log"
else
  echo "start-up under Xvfb: skipped, xvfb-run is not installed"
fi
# Where the time goes: when each step of the start-up begins, with and
# without the attempt at a sound device.
QT_QPA_PLATFORM=offscreen measure_startup --label "offscreen, --steps" --steps |
  grep -E '^start-up (step|to the first board paint, from main)'
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
  measure_startup --label "offscreen, SDL_AUDIODRIVER=dummy, --steps" --steps |
  grep -E '^start-up (step|to the first board paint, from main)'

# Start-up against a bare Qt window (karuteo-measure-bare), the two run in
# pairs, in turn: karuteo-snapshot's whole run offscreen and on Xvfb, and
# karuteo's first window mapped on Xvfb with openbox, as on a machine
# without a sound card (no SDL_AUDIODRIVER).
"$bin/karuteo-measure-launch" --exit --runs "$runs" --warmup 2 --label offscreen 2>>"$log"
if have_xvfb && command -v openbox >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh -c '
    openbox >/dev/null 2>&1 & sleep 1
    QT_QPA_PLATFORM=xcb "$1/karuteo-measure-launch" --exit --runs "$2" --warmup 2 --label "xcb, Xvfb, openbox"
    "$1/karuteo-measure-launch" --map --runs "$2" --warmup 2 --label "xcb, Xvfb, openbox"' \
    sh "$bin" "$runs" 2>>"$log"
else
  echo "start-up against a bare window on Xvfb: skipped, xvfb-run or openbox is not installed"
fi

# The reset of a full route.
measure_reset() { (cd "$sample" && "$bin/karuteo-measure-reset" --runs "$runs" "$@") 2>>"$log"; }
QT_QPA_PLATFORM=offscreen measure_reset --label offscreen
if have_xvfb; then
  (cd "$sample" && under_xvfb "$bin/karuteo-measure-reset" --runs "$runs" --label "xcb, Xvfb") 2>>"$log"
fi
# Of which reading the file and filling the fare table.
"$bench/bench_farefile" --benchmark_filter='^BM_ReadAndLoad$' \
    --benchmark_repetitions="$runs" --benchmark_format=csv 2>>"$log" |
  csv_column '^BM_ReadAndLoad$' real_time | awk '{ print $1 / 1000 }' |
  summarize "of a reset: reading the 301-record file and filling the fare table" ms

# karuteo-gtfs convert of one route of a feed of 25 000 stop times and 50 000
# fare rules, read from a zip file.
"$bench/bench_gtfsconvert" --benchmark_filter='^BM_ConvertFromZip$' \
    --benchmark_repetitions="$runs" --benchmark_format=csv 2>>"$log" |
  csv_column '^BM_ConvertFromZip$' real_time |
  summarize "converting one route of a GTFS zip (25 000 stop times, 50 000 fare rules)" ms

# MIDI: a file declaring 2 hours, a 10-minute one and terminal.mid, played
# on the real mixer (silent driver, so every machine gives the same path).
SDL_AUDIODRIVER=dummy "$bin/karuteo-measure-midi" --runs "$runs" --label "SDL_AUDIODRIVER=dummy" 2>>"$log"

# WAV: a 50 MB key sound pressed ten times, and the first key sound of a
# process with and without the device opened before.
SDL_AUDIODRIVER=dummy "$bin/karuteo-measure-wav" --runs "$runs" --label "SDL_AUDIODRIVER=dummy" 2>>"$log"

# SetChimei: each run's median of its five repetitions.
for _ in $(seq "$runs"); do
  QT_QPA_PLATFORM=offscreen "$bench/bench_chimeictl" --benchmark_filter='^BM_SetChimeiWarm' \
      --benchmark_format=csv 2>>"$log" | csv_column '_median$' real_time
done | summarize "SetChimei of an eight-character name, glyphs cached (offscreen)" "µs"

# CPU while a name scrolls.
for _ in $(seq "$scroll_runs"); do
  QT_QPA_PLATFORM=offscreen "$bench/bench_chimeictl_scroll_cpu" --benchmark_format=csv 2>>"$log" |
    csv_column '^BM_ScrollCpu' cpu_percent_of_one_core
done | summarize "CPU while a 20-character name scrolls at Speed 200 (offscreen)" "% of one core"
if have_xvfb; then
  for _ in $(seq "$scroll_runs"); do
    under_xvfb "$bench/bench_chimeictl_scroll_cpu" --benchmark_format=csv 2>>"$log" |
      csv_column '^BM_ScrollCpu' cpu_percent_of_one_core
  done | summarize "CPU while a 20-character name scrolls at Speed 200 (xcb, Xvfb)" "% of one core"
fi

read -r load1 _ </proc/loadavg
echo "load average $load1 at the end; the programs' warnings are in $log"
