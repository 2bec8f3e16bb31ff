#!/usr/bin/env bash
# The voices (espeak-ng, MeCab) are a module loaded at the first line spoken:
# karuteo-snapshot and a simulator that has not spoken never load them,
# karuteo-speak does, and a karuteo-speak without the module beside it says
# there is no voice, as without espeak-ng's data, instead of crashing.
#   lazy_libraries.sh BIN_DIR SAMPLE_DIR
set -euo pipefail
bin=$1 sample=$2
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
voice_libraries='file=lib(mecab|espeak-ng)\.so'

# What the dynamic loader loads, whenever it loads it (LD_DEBUG=files).
LD_DEBUG=files "$bin/karuteo-snapshot" --fare-folder "$sample" --route 12 --out "$work/board.png" \
  2>"$work/snapshot.log" || fail "karuteo-snapshot: $(tail -n 3 "$work/snapshot.log")"
! grep -Eq "$voice_libraries" "$work/snapshot.log" || fail "karuteo-snapshot loads a voice's library"

# The simulator, started and left alone for two seconds.
(cd "$sample" && HOME=$work XDG_CONFIG_HOME=$work/config LD_DEBUG=files timeout -s TERM 2 "$bin/karuteo") \
  2>"$work/karuteo.log" || true
grep -q "file=libQt6Widgets" "$work/karuteo.log" || fail "karuteo did not start: $(tail -n 3 "$work/karuteo.log")"
! grep -Eq "$voice_libraries" "$work/karuteo.log" || fail "karuteo loads a voice's library before it speaks"

# karuteo-speak speaks: the module and its libraries load.
LD_DEBUG=files "$bin/karuteo-speak" --reading 本町 >"$work/reading.txt" 2>"$work/speak.log" ||
  fail "karuteo-speak: $(grep -v '^ *[0-9]*:' "$work/speak.log" | tail -n 3)"
grep -Eq "$voice_libraries" "$work/speak.log" || fail "karuteo-speak spoke without the voices' libraries"
[ "$(cat "$work/reading.txt")" = "ホンマチ" ] || fail "karuteo-speak read 本町 as $(cat "$work/reading.txt")"

# Without the module: no voice, the message of a missing voice, exit 1.
mkdir -p "$work/alone/bin"
cp "$bin/karuteo-speak" "$work/alone/bin/"
status=0
"$work/alone/bin/karuteo-speak" --reading 本町 >/dev/null 2>"$work/alone.log" || status=$?
[ $status -eq 1 ] || fail "karuteo-speak without its module: exit status $status, not 1"
grep -q "no Japanese voice" "$work/alone.log" || fail "karuteo-speak without its module: $(cat "$work/alone.log")"
echo "voices load only when speaking; a missing module is no voice"
