#!/usr/bin/env bash
# Tries the Debian package as Debian and a user would. lintian first: any
# error (E) or warning (W) fails. Then, as root, it installs the package,
# checks that each program's manual page is there (man -w), runs the
# installed program on a virtual display with openbox, ends it through the
# panel's close box and the quit question, and checks that the settings went
# to root's configuration folder and not beside the program; then removes
# the package and checks that it left nothing in /usr. Run as root, on a
# machine where karuteo is not installed:
#   scripts/package-check.sh                 builds the package with
#                                            scripts/package.sh, then checks it
#   scripts/package-check.sh PACKAGE.deb     checks a package built before
# Building it here, the package is signed with test values of DEBFULLNAME
# and DEBEMAIL unless they are set.
# Needs lintian, xvfb, openbox, xdotool and the package's dependencies.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "run it as root" >&2; exit 2; }
if dpkg-query -W -f='${Status}' karuteo 2>/dev/null | grep -q installed; then
  echo "karuteo is installed already; remove it first" >&2
  exit 2
fi
for tool in lintian Xvfb openbox xdotool man; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done

if [ $# -eq 0 ]; then
  # RFC 2606 keeps example.org for examples like this one.
  : "${DEBFULLNAME:=Package Test}" "${DEBEMAIL:=package-test@example.org}"
  export DEBFULLNAME DEBEMAIL
  deb=$("$root/scripts/package.sh" | tail -n 1)
else
  deb=$1
fi
[ -f "$deb" ] || { echo "no package $deb" >&2; exit 2; }

# Information (I), pedantic (P) and experimental (X) tags are shown, not
# counted.
lintian_log=$(mktemp)
lintian --info --display-info "$deb" >"$lintian_log" 2>&1 || true
cat "$lintian_log"
if grep -Eq '^[EW]: ' "$lintian_log"; then
  rm -f "$lintian_log"
  echo "FAILED: lintian finds errors or warnings in $deb" >&2
  exit 1
fi
rm -f "$lintian_log"
echo "lintian: no error, no warning"

work=$(mktemp -d)
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime SDL_AUDIODRIVER=dummy
unset XDG_CONFIG_HOME QT_QPA_PLATFORM
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  dpkg -r karuteo >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap finish EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "the package does not install"; }

for program in karuteo karuteo-hy3 karuteo-gtfs karuteo-speak karuteo-snapshot; do
  page=$(man -w "$program" 2>/dev/null) || fail "no manual page for $program"
  man "$program" 2>/dev/null | grep -q "^NAME" || fail "man $program shows no page ($page)"
  "/usr/bin/$program" --version | grep -qx "$program [0-9.]*" || fail "$program --version"
done
echo "manual pages installed: $(man -w karuteo-gtfs)"
# The voices' module is found where the package puts it.
[ "$(karuteo-speak --reading 本町 2>/dev/null)" = "ホンマチ" ] || fail "the installed karuteo-speak has no voice"
echo "karuteo-speak reads with the installed voices' module"

export DISPLAY=:$(( (RANDOM % 400) + 500 ))
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
sleep 1
openbox >/dev/null 2>&1 & pids+=($!)
sleep 0.5
(cd /usr/share/karuteo/sample && exec /usr/bin/karuteo) >"$work/karuteo.log" 2>&1 & program=$!
pids+=("$program")

panel=
for _ in $(seq 1 40); do
  panel=$(xdotool search --name '集中操作盤' 2>/dev/null | head -n 1) && [ -n "$panel" ] && break
  sleep 0.25
done
[ -n "$panel" ] || fail "the panel did not appear"
# Openbox closes the active window on Alt+F4; the quit question's default
# button is はい.
xdotool windowactivate --sync "$panel"
sleep 0.5
xdotool key --clearmodifiers alt+F4
sleep 1.5
xdotool key Return
for _ in $(seq 1 20); do kill -0 "$program" 2>/dev/null || break; sleep 0.5; done
kill -0 "$program" 2>/dev/null && fail "the program did not end after the quit question"

[ -e /usr/bin/karuteo.in4 ] && fail "the installed program wrote /usr/bin/karuteo.in4"
[ -s "$HOME/.config/karuteo/karuteo.in4" ] || fail "no settings file in $HOME/.config/karuteo"
echo "settings written to ~/.config/karuteo/karuteo.in4, nothing beside /usr/bin/karuteo"

dpkg -r karuteo >/dev/null
left=$(ls -d /usr/bin/karuteo* /usr/share/karuteo /usr/share/doc/karuteo /usr/share/man/man1/karuteo* \
  /usr/share/lintian/overrides/karuteo 2>/dev/null || true)
[ -z "$left" ] || fail "left after removal: $left"
echo "removed without a trace in /usr"
