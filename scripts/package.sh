#!/usr/bin/env bash
# Builds the Debian package of カルテオ: a Release build installed under /usr,
# packed by CPack into karuteo_<version>-1_<arch>.deb in the package folder.
#   scripts/package.sh           build the package
#   scripts/package.sh --test    also run every test of that build first
# KARUTEO_PACKAGE_DIR chooses the folder (default: build-package beside the sources);
# CMAKE_BUILD_PARALLEL_LEVEL the number of build jobs (default: one a core).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KARUTEO_PACKAGE_DIR:-$root/build-package}
run_tests=0
case "${1:-}" in
  "") ;;
  --test) run_tests=1 ;;
  *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac

# CPack's DEB generator asks dpkg-shlibdeps (dpkg-dev) for the library
# dependencies and file(1) which files are programs.
for tool in cmake ninja dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup.sh build first" >&2; exit 1; }
done

testing=OFF
[ $run_tests -eq 1 ] && testing=ON
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=$testing \
  -DKARUTEO_BENCHMARKS=OFF
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

if [ $run_tests -eq 1 ]; then
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}
  mkdir -p "$XDG_RUNTIME_DIR" "$build/xdg-runtime" && chmod 700 "$XDG_RUNTIME_DIR" "$build/xdg-runtime"
  ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
fi

(cd "$build" && cpack -G DEB)
ls -1 "$build"/karuteo_*.deb
