#!/usr/bin/env bash
# The checks `scripts/setup.sh test` runs after the ordinary tests:
#   1. the whole test suite again, built with clang under AddressSanitizer and
#      UndefinedBehaviorSanitizer, together with the fuzzers of fuzz/, whose
#      seeds and past findings are replayed as tests;
#   2. a short run of every fuzzer from its seed corpus.
# Any finding fails the run. A fuzzer's finding is kept in fuzz/crashes/.
#
#   KARUTEO_SAN_BUILD_DIR  the build folder (default: build-san)
#   KARUTEO_FUZZ_SECONDS   seconds per fuzzer (default: 10)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KARUTEO_SAN_BUILD_DIR:-$root/build-san}
seconds=${KARUTEO_FUZZ_SECONDS:-10}

cxx=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$cxx" ]; then
  echo "ci-extra: clang++ not found (scripts/setup.sh test installs it)" >&2
  exit 1
fi
symbolizer=$(command -v llvm-symbolizer || true)
if [ -z "$symbolizer" ] && [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
  symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
fi

# -O1 keeps the reports exact and the build short; the fuzzers' own coverage
# flags are added in fuzz/CMakeLists.txt. Debug keeps Qt's and our asserts on.
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_CXX_FLAGS="$sanitize" \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" \
  -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" \
  -DKARUTEO_BENCHMARKS=OFF \
  -DKARUTEO_FUZZ=ON
cmake --build "$build" --parallel "$(nproc)"

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/scripts/sanitizers/lsan.supp:print_suppressions=0
if [ -n "$symbolizer" ]; then
  export ASAN_SYMBOLIZER_PATH=$symbolizer UBSAN_SYMBOLIZER_PATH=$symbolizer
fi
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}
mkdir -p "$XDG_RUNTIME_DIR" "$build/xdg-runtime" && chmod 700 "$XDG_RUNTIME_DIR" "$build/xdg-runtime"

echo "== The test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"

echo "== Fuzzing each reader for ${seconds} s"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$root/fuzz/crashes"
failed=()
for fuzzer in "$build"/fuzzers/fuzz_*; do
  [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  name=${name#fuzz_}
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$root/fuzz/crashes/$name-")
  [ -f "$root/fuzz/dict/$name.dict" ] && args+=(-dict="$root/fuzz/dict/$name.dict")
  mkdir -p "$work/$name"
  # New inputs go to the scratch folder; the seed corpus is only read.
  if (cd "$work" && "$fuzzer" "${args[@]}" "$work/$name" "$root/fuzz/corpus/$name" >"$work/$name.log" 2>&1); then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name.log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$name.log")
    printf '%-14s passed: %s runs, %s exec/s\n' "$name" "${runs:-?}" "${rate:-?}"
  else
    tail -n 60 "$work/$name.log"
    printf '%-14s FAILED; the input is in fuzz/crashes/\n' "$name"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzers with findings: ${failed[*]}" >&2
  exit 1
fi
