#!/usr/bin/env bash
# The voices (espeak-ng, MeCab) are a module loaded at the first line spoken,
# libzip one loaded at the first zip feed: karuteo-snapshot and a simulator
# that has not spoken nor imported never load them, karuteo-speak and
# karuteo-gtfs on a zip do, and a copy of either without the modules beside
# it says there is no voice, or that zip files cannot be read, instead of
# crashing.
#   lazy_libraries.sh BIN_DIR SAMPLE_DIR FEED_DIR
set -euo pipefail
bin=$1 sample=$2 feed=$3
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
voice_libraries='file=lib(mecab|espeak-ng)\.so'
zip_library='file=libzip\.so'
audio_libraries='file=lib(SDL2|SDL2_mixer-2\.0|fluidsynth)\.so'

# What the dynamic loader loads, whenever it loads it (LD_DEBUG=files).
LD_DEBUG=files "$bin/karuteo-snapshot" --fare-folder "$sample" --route 12 --out "$work/board.png" \
  2>"$work/snapshot.log" || fail "karuteo-snapshot: $(tail -n 3 "$work/snapshot.log")"
! grep -Eq "$voice_libraries" "$work/snapshot.log" || fail "karuteo-snapshot loads a voice's library"
! grep -Eq "$zip_library" "$work/snapshot.log" || fail "karuteo-snapshot loads libzip"
! grep -Eq "$audio_libraries" "$work/snapshot.log" || fail "karuteo-snapshot loads SDL or FluidSynth"

# The simulator, started and left alone for two seconds.
(cd "$sample" && HOME=$work XDG_CONFIG_HOME=$work/config LD_DEBUG=files timeout -s TERM 2 "$bin/karuteo") \
  2>"$work/karuteo.log" || true
grep -q "file=libQt6Widgets" "$work/karuteo.log" || fail "karuteo did not start: $(tail -n 3 "$work/karuteo.log")"
! grep -Eq "$voice_libraries" "$work/karuteo.log" || fail "karuteo loads a voice's library before it speaks"
! grep -Eq "$zip_library" "$work/karuteo.log" || fail "karuteo loads libzip before it opens a zip"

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

# karuteo-gtfs opens a zip feed: libzip loads; a folder needs no zip.
(cd "$feed" && zip -q -X "$work/feed.zip" -- *.txt)
LD_DEBUG=files "$bin/karuteo-gtfs" routes "$work/feed.zip" >"$work/routes.txt" 2>"$work/gtfs.log" ||
  fail "karuteo-gtfs routes: $(grep -v '^ *[0-9]*:' "$work/gtfs.log" | tail -n 3)"
grep -Eq "$zip_library" "$work/gtfs.log" || fail "karuteo-gtfs read a zip without libzip"
[ "$(wc -l <"$work/routes.txt")" -ge 2 ] || fail "karuteo-gtfs routes listed no route"
cp "$bin/karuteo-gtfs" "$work/alone/bin/"
status=0
"$work/alone/bin/karuteo-gtfs" routes "$work/feed.zip" >/dev/null 2>"$work/alone-gtfs.log" || status=$?
[ $status -eq 1 ] || fail "karuteo-gtfs without its module: exit status $status, not 1"
grep -q "zip files cannot be read here" "$work/alone-gtfs.log" ||
  fail "karuteo-gtfs without its module: $(cat "$work/alone-gtfs.log")"
"$work/alone/bin/karuteo-gtfs" routes "$feed" >/dev/null || fail "karuteo-gtfs without its module on a folder"

# The simulator without its modules: no sound and no voice, but it runs
# until it is ended (timeout's 124), it does not crash.
cp "$bin/karuteo" "$work/alone/bin/"
status=0
(cd "$sample" && HOME=$work XDG_CONFIG_HOME=$work/config timeout -s TERM 3 "$work/alone/bin/karuteo") \
  >/dev/null 2>"$work/alone-karuteo.log" || status=$?
[ $status -eq 124 ] || fail "karuteo without its modules ended with $status: $(tail -n 3 "$work/alone-karuteo.log")"
echo "voices, libzip and the sound libraries load only when used; a missing module is no voice, no zip or no sound"
