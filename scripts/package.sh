#!/usr/bin/env bash
# Builds the Debian package of カルテオ: a Release build installed under /usr,
# packed by CPack into karuteo_<version>-1_<arch>.deb in the package folder.
#   scripts/package.sh           build the package
#   scripts/package.sh --test    also run every test of that build first
# DEBFULLNAME and DEBEMAIL name who maintains it (the script stops without them);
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
# dependencies and file(1) which files are programs; dpkg-buildflags gives
# Debian's compiler and linker flags.
for tool in cmake ninja dpkg-shlibdeps dpkg-buildflags file; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup.sh build first" >&2; exit 1; }
done

# The package's Maintainer and its changelog's signature, as Debian's own
# tools (dch, dpkg-buildpackage) take them: DEBFULLNAME and DEBEMAIL, or
# DEBEMAIL alone written "Name <address>".
if [ -n "${DEBFULLNAME:-}" ] && [ -n "${DEBEMAIL:-}" ]; then
  maintainer="$DEBFULLNAME <$DEBEMAIL>"
elif [[ "${DEBEMAIL:-}" =~ ^[^\<]+\ \<[^\>]+@[^\>]+\>$ ]]; then
  maintainer=$DEBEMAIL
else
  cat >&2 <<'END'
Who maintains the package is not known: set DEBFULLNAME to your name and
DEBEMAIL to your e-mail address (as for dch), for example
  DEBFULLNAME="Your Name" DEBEMAIL=you@example.org scripts/package.sh
END
  exit 1
fi

# Debian's flags for a package: -O2, the stack protector, fortified
# functions (CPPFLAGS), format checks, and full RELRO with BIND_NOW.
# Release adds -DNDEBUG only, so its own -O3 does not replace -O2.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(cd "$root" && dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

testing=OFF
[ $run_tests -eq 1 ] && testing=ON
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=$testing \
  -DKARUTEO_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_STRIP="$root/packaging/strip" \
  -DKARUTEO_MAINTAINER="$maintainer"
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

if [ $run_tests -eq 1 ]; then
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}
  mkdir -p "$XDG_RUNTIME_DIR" "$build/xdg-runtime" && chmod 700 "$XDG_RUNTIME_DIR" "$build/xdg-runtime"
  ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
fi

(cd "$build" && cpack -G DEB)
ls -1 "$build"/karuteo_*.deb
