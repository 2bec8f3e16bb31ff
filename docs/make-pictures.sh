#!/usr/bin/env bash
# Makes every picture of the user guide (docs/guide/images/) again, from the
# program as it is built now: karuteo-snapshot draws the fare board, and the
# windows are the real program on a virtual X display of its own, clicked
# through with xdotool and grabbed with ImageMagick's import.
#
#   docs/make-pictures.sh [BUILD_FOLDER]     (default: build)
#
# Needs a build with karuteo, karuteo-hy3, karuteo-gtfs and karuteo-snapshot
# (scripts/setup.sh build) and these Debian packages, which neither the build
# nor its tests use, so scripts/deps.txt leaves them out:
#
#   sudo apt-get install --no-install-recommends xvfb openbox xdotool imagemagick zip
#
# A copy of the program runs in /tmp/karuteo-guide, so the build's own
# settings file is neither read nor written and the paths shown in the
# pictures are the same at every run. The date and time on the sample tickets
# are those of the moment the script runs. The pictures replace the old ones
# only when every one of them was made.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
images=$root/docs/guide/images
work=/tmp/karuteo-guide

die() { echo "make-pictures: $*" >&2; exit 1; }

for tool in Xvfb openbox xdotool import convert zip; do
  command -v "$tool" >/dev/null || die "$tool is missing (apt-get install xvfb openbox xdotool imagemagick zip)"
done
for program in karuteo karuteo-hy3 karuteo-gtfs karuteo-snapshot; do
  [ -x "$build/bin/$program" ] || die "$build/bin/$program is missing: build first (scripts/setup.sh build)"
done
[ -f "$build/data/sample/12.hy3" ] || die "$build/data/sample has no sample routes: build first"

xvfb_pid='' wm_pid='' program_pid=''
cleanup() {
  for pid in $program_pid $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
  done
  sleep 0.3
  for pid in $program_pid $wm_pid $xvfb_pid; do
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

rm -rf "$work"
mkdir -p "$work/bin" "$work/out" "$work/raw" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
cp "$build/bin/karuteo" "$work/bin/karuteo"
# Its speech and zip modules, found beside the program as in the build.
[ -d "$build/lib" ] && cp -r "$build/lib" "$work/lib"
cp -r "$build/data/sample" "$work/sample"
[ -d "$work/sample/plugins" ] || cp -r "$root/data/sample/plugins" "$work/sample/plugins"

# Nothing of the maintainer's own desktop is read or changed: Qt's file dialog
# keeps its state in the home folder.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
export XDG_RUNTIME_DIR=$work/runtime LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

# Lossless and without time stamps, so an unchanged picture gives the same file.
save() { # SOURCE NAME [IMAGEMAGICK OPTIONS...]
  local source=$1 name=$2
  shift 2
  convert "$source" "$@" -strip -define png:exclude-chunks=date,time \
    -define png:compression-level=9 -define png:compression-filter=5 "$work/out/$name"
}

snapshot() { # NAME SNAPSHOT-ARGUMENTS...
  local name=$1
  shift
  QT_QPA_PLATFORM=offscreen "$build/bin/karuteo-snapshot" "$@" --out "$work/raw/$name" >/dev/null ||
    die "karuteo-snapshot $* failed"
  save "$work/raw/$name" "$name"
}

# ---------------------------------------------------------------- the board
echo "The board, drawn by karuteo-snapshot"
fares=(--fare-folder "$work/sample")
snapshot board-route12-first.png "${fares[@]}" --route 12 --section 1
snapshot board-route12.png "${fares[@]}" --route 12 --section 1 --forward 5
snapshot board-late-night.png "${fares[@]}" --route 12 --section 1 --forward 5 --late-night
snapshot board-on1.png "${fares[@]}" --route 12 --section 1 --forward 5 --backlight on1
snapshot board-route101.png "${fares[@]}" --route 101 --section 1 --forward 1
snapshot board-route3.png "${fares[@]}" --route 3 --section 1 --forward 3
snapshot board-route3-section3.png "${fares[@]}" --route 3 --section 3 --forward 1

# A two-stop route of 0, -1 and fares, for the page on making fare data.
mkdir -p "$work/demo"
cat >"$work/demo/demo.csv" <<'CSV'
name,ticket,c1,c2,c3,c4,c5
見本一丁目,1
見本二丁目,2,150,0,-1,0,1250
CSV
"$build/bin/karuteo-hy3" from-csv "$work/demo/demo.csv" "$work/demo/90.hy3"
snapshot board-zero-minus.png --fare-folder "$work/demo" --route 90 --section 1 --forward 1
snapshot board-zero-minus-late.png --fare-folder "$work/demo" --route 90 --section 1 --forward 1 --late-night

# Half-width characters on the strip: a lone one takes a cell of its own.
cat >"$work/demo/names.csv" <<'CSV'
name,ticket,c1
本町3丁目,1
NTT西日本前,0,150
CSV
"$build/bin/karuteo-hy3" from-csv "$work/demo/names.csv" "$work/demo/91.hy3"
snapshot board-halfwidth.png --fare-folder "$work/demo" --route 91 --section 1

# A real feed's route, converted by karuteo-gtfs (the rinko sample the tests
# keep), and a printed fare table, for the page on public data.
mkdir -p "$work/gtfs"
"$build/bin/karuteo-gtfs" convert "$root/src/routeimport/tests/data/rinko-mlit-sample" 21000-0 \
  --out-dir "$work/gtfs" >/dev/null
snapshot board-gtfs57-first.png --fare-folder "$work/gtfs" --route 57 --section 1
snapshot board-gtfs57.png --fare-folder "$work/gtfs" --route 57 --section 1 --forward 2
snapshot board-gtfs57-last.png --fare-folder "$work/gtfs" --route 57 --section 1 --forward 20
cat >"$work/gtfs/table.csv" <<'CSV'
中央駅前
市役所前,150
本町,150,150
若葉台,200,200,150
団地,200,200,150,150
CSV
"$build/bin/karuteo-hy3" from-table "$work/gtfs/table.csv" "$work/gtfs/20.hy3" >/dev/null
snapshot board-table20.png --fare-folder "$work/gtfs" --route 20 --section 1 --forward 4

# A route of 37 stops and 36 ticket numbers, 150 yen and 10 more a stop, at
# its last stop: page 1 and page 2 of its ticket numbers.
mkdir -p "$work/pages"
for k in $(seq 1 37); do
  line="停留所$k"
  for i in $(seq 1 $((k - 1))); do line="$line,$((150 + 10 * (k - i)))"; done
  echo "$line"
done >"$work/pages/table.csv"
"$build/bin/karuteo-hy3" from-table "$work/pages/table.csv" "$work/pages/36.hy3" >/dev/null
snapshot board-pages-1.png --fare-folder "$work/pages" --route 36 --section 1 --forward 36
snapshot board-pages-2.png --fare-folder "$work/pages" --route 36 --section 1 --forward 36 --page 2

# The two sample tickets, cut from the console's preview (at 361, 26).
snapshot console-simple.png "${fares[@]}" --route 12 --section 1 --forward 4 \
  --ticket-plugin "$work/sample/plugins/Simple.4SP" --console "$work/raw/console-simple-full.png"
save "$work/raw/console-simple-full.png" ticket-simple.png -crop 96x116+361+26 +repage
snapshot console-full.png "${fares[@]}" --route 12 --section 1 --forward 4 \
  --ticket-plugin "$work/sample/plugins/Full.4SP" --company 1 --console "$work/raw/console-full-full.png"
save "$work/raw/console-full-full.png" ticket-full.png -crop 200x112+361+26 +repage
rm -f "$work/out/console-simple.png" "$work/out/console-full.png"

# -------------------------------------------------------------- the windows
echo "The windows, run on a virtual display"
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1000x480x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
exec 5>&-
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || die "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

# The id of the visible window whose name matches, once it is there.
window() { # NAME-PATTERN
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  die "no window named $1"
}

gone() { # NAME-PATTERN
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# The pointer rests where no window is, so no button shows it hovering.
park() { xdotool mousemove 4 476; sleep 0.3; }

click() { # WINDOW X Y [SECONDS]
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep "${4:-0.35}"
}

double_click() { # WINDOW X Y
  xdotool mousemove --window "$1" "$2" "$3" click --repeat 2 --delay 90 1
  sleep 0.8
}

# A key goes to the window that has the focus: give it the focus first. Keys
# are pressed and released by the server itself (no --window), so none is
# left held down when a window closes on the press.
press() { # WINDOW KEY
  xdotool windowactivate "$1" >/dev/null 2>&1 || true
  xdotool windowfocus --sync "$1" >/dev/null 2>&1 || true
  sleep 0.3
  xdotool key "$2"
  sleep 0.4
}

# Closes a dialog with a key, again if the first press came too early.
dismiss() { # NAME-PATTERN KEY
  local id
  for _ in 1 2 3; do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
    [ -z "$id" ] && return 0
    press "$id" "$2"
    gone "$1" && return 0
  done
  die "the window $1 did not close"
}

grab() { # WINDOW NAME: the window with its frame
  park
  import -frame -window "$1" "$work/raw/$2"
  save "$work/raw/$2" "$2"
}

type_into() { # WINDOW X Y TEXT: a text box emptied and typed into
  click "$1" "$2" "$3" 0.2
  xdotool key ctrl+a
  xdotool type --delay 15 "$4"
  sleep 0.2
}

choose() { # WINDOW X Y POSITION: a drop-down list opened and an entry taken
  click "$1" "$2" "$3" 0.5
  xdotool key Home
  for _ in $(seq "$4"); do xdotool key Down; done
  xdotool key Return
  sleep 0.4
}

# Places in the windows, from their layout in twips (15 to a pixel): each
# argument pair is the left and top of a control within the one before, the
# last pair the control's size, and the centre of the control comes out. The
# console cuts every twips value down to a whole pixel; the options dialog
# rounds it.
console_at() {
  local x=0 y=0
  while [ $# -gt 2 ]; do x=$((x + $1 / 15)); y=$((y + $2 / 15)); shift 2; done
  echo "$((x + $1 / 15 / 2)) $((y + $2 / 15 / 2))"
}
px() { echo $(((2 * $1 + 15) / 30)); }
options_at() {
  local x=0 y=0
  while [ $# -gt 2 ]; do x=$((x + $(px "$1"))); y=$((y + $(px "$2"))); shift 2; done
  echo "$((x + $(px "$1") / 2)) $((y + $(px "$2") / 2))"
}

# The console: the keypad frame and its keys, the other buttons.
list_frame=(30 -60)
keypad_frame=(30 -60)
key_at() { # DIGIT or 10 (系統) or 11 (区間)
  local columns=(330 810 1290) rows=(570 975 1395 1815) column row
  case $1 in
    0) column=0 row=3 ;; 10) column=1 row=3 ;; 11) column=2 row=3 ;;
    *) column=$((($1 - 1) % 3)) row=$((2 - ($1 - 1) / 3)) ;;
  esac
  console_at "${keypad_frame[@]}" "${columns[$column]}" "${rows[$row]}" 450 390
}
read -r list_blank_x list_blank_y < <(console_at "${list_frame[@]}" 900 2250 0 0)
read -r reset_x reset_y < <(console_at "${keypad_frame[@]}" 330 2250 1380 315)
read -r clear_x clear_y < <(console_at 2130 75 1275 375)
read -r back_x back_y < <(console_at 2070 495 645 750)
read -r forward_x forward_y < <(console_at 2730 495 690 750)
read -r adjust_x adjust_y < <(console_at 2085 1260 660 930 570 300)
read -r settings_x settings_y < <(console_at 3450 2250 840 300)
read -r version_x version_y < <(console_at 4290 2250 870 300)
read -r preview_x preview_y < <(console_at 4935 45 330 300)
read -r company_x company_y < <(console_at 5430 2160 3000 300)
read -r cell1_x cell1_y < <(echo "$((49 + 26)) $((139 + 10))")

type_keys() { # KEYS...: keys of the console's keypad
  local k x y
  for k in "$@"; do
    read -r x y < <(key_at "$k")
    click "$panel" "$x" "$y" 0.25
  done
}

# The options dialog: the page buttons down the left, the pages at 1455, 75.
page=(1455 75)
page_button() { # PAGE: seven buttons, 720 twips apart
  options_at 90 $((45 + 720 * $1)) 1250 700
}
show_page() { # PAGE
  local x y
  read -r x y < <(page_button "$1")
  click "$options" "$x" "$y" 0.6
}

cd "$work/sample"
"$work/bin/karuteo" >"$work/karuteo.log" 2>&1 &
program_pid=$!
panel=$(window '^集中操作盤$')
board=$(window '^カルテオ - 型番:')
sleep 1.5
# Fully on the screen, frame and all, a few pixels in from the corner.
xdotool windowmove "$panel" 640 284
sleep 0.5
grab "$panel" console-start.png

# The number wheels: route 00012 and section 001, each digit turned to with
# the mouse wheel and clicked.
wheel_to() { # LEFT-IN-TWIPS DIGIT
  local x y
  read -r x y < <(console_at "${list_frame[@]}" "$1" 915 195 315)
  xdotool mousemove --window "$panel" "$x" "$y"
  for _ in $(seq "$2"); do xdotool click 5; sleep 0.1; done
  click "$panel" "$x" "$y" 0.3
}
wheel_to 90 0; wheel_to 285 0; wheel_to 480 0; wheel_to 675 1; wheel_to 870 2
wheel_to 1230 0; wheel_to 1470 0; wheel_to 1710 1
grab "$panel" console-lists.png

# The route menu of a right-click on the entry area, and its import dialog
# with the rinko sample feed as a zip, chosen by its file chooser; cancelled,
# so the sample folder stays as it is.
(cd "$root/src/routeimport/tests/data/rinko-mlit-sample" && zip -qr "$work/rinko-sample.zip" .)
read -r x y < <(console_at "${list_frame[@]}" 225 255 1530 375)
xdotool mousemove --window "$panel" "$x" "$y" click 3
sleep 0.8
import -window root "$work/raw/console-route-menu.png"
save "$work/raw/console-route-menu.png" console-route-menu.png -crop 370x216+630+264 +repage
xdotool key Up
sleep 0.2
xdotool key Return
importer=$(window '^GTFSデータから取り込み$')
xdotool windowmove "$importer" 10 40
sleep 0.5
press "$importer" Tab
xdotool key space
chooser=$(window '^GTFSデータを開く$')
sleep 0.5
xdotool type --delay 15 "$work/rinko-sample.zip"
press "$chooser" Return
gone '^GTFSデータを開く$' || die "the feed chooser did not close"
press "$importer" Tab
xdotool key Tab Down
sleep 0.4
grab "$importer" dialog-gtfs-import.png
dismiss '^GTFSデータから取り込み$' Escape

# The keypad with route 12 and section 1, a route without data, then 12.
double_click "$panel" "$list_blank_x" "$list_blank_y"
type_keys 10 1 2 11 1
grab "$panel" console-keypad.png
type_keys 10 7
click "$panel" "$reset_x" "$reset_y" 1.5
grab "$(window '^カルテオ$')" message-no-route.png
dismiss '^カルテオ$' Return
type_keys 10 1 2
click "$panel" "$reset_x" "$reset_y" 1.2
park
import -window "$board" "$work/raw/board-lamp-test.png"
save "$work/raw/board-lamp-test.png" board-lamp-test.png
sleep 3.8
for _ in 1 2 3 4 5; do click "$panel" "$forward_x" "$forward_y" 0.6; done
grab "$panel" console-running.png
# The tape frame (at 139, 84 in the window, under a 20-pixel title bar), twice the size.
save "$work/raw/console-running.png" console-tape.png -crop 90x89+138+102 +repage -scale 200%
park
import -window root "$work/raw/overview.png"
save "$work/raw/overview.png" overview.png

# Display clear on and off again.
click "$panel" "$clear_x" "$clear_y" 0.8
grab "$panel" console-cleared.png
click "$panel" "$clear_x" "$clear_y" 1

# The digit format of the fare cells, by a double-click on a cell.
double_click "$board" "$cell1_x" "$cell1_y"
grab "$(window '^デジタル数字の設定$')" dialog-digit.png
dismiss '^デジタル数字の設定$' Escape

# The voice of the announcement tape.
click "$panel" "$adjust_x" "$adjust_y" 1
grab "$(window '^音声の調節$')" dialog-voice.png
dismiss '^音声の調節$' Escape

# The options, page by page.
click "$panel" "$settings_x" "$settings_y" 1
options=$(window '^オプション$')
grab "$options" options-0.png
show_page 1
grab "$options" options-1.png
show_page 2
grab "$options" options-2.png

show_page 3
read -r x y < <(options_at "${page[@]}" 330 360 2055 885 3765 300)
choose "$options" "$x" "$y" 0
read -r x y < <(options_at "${page[@]}" 330 2370 2160 300 4095 300)
choose "$options" "$x" "$y" 1
read -r x y < <(options_at "${page[@]}" 330 2370 2145 1170 3765 300)
choose "$options" "$x" "$y" 0
show_page 3
grab "$options" options-3.png

# The sample sounds, as the sound page's text boxes take them: a path
# relative to the folder the program was started in.
show_page 4
sound_box() { # TOP-OF-ROW (in twips): the sound text boxes outside the two frames
  options_at "${page[@]}" 2070 "$1" 5385 285
}
read -r x y < <(sound_box 285)
type_into "$options" "$x" "$y" sounds/routeset.wav
read -r x y < <(sound_box 675)
type_into "$options" "$x" "$y" sounds/key.wav
read -r x y < <(options_at "${page[@]}" 180 1530 2625 945 4575 285)
type_into "$options" "$x" "$y" sounds/step.wav
show_page 4
grab "$options" options-4-step.png
read -r x y < <(options_at "${page[@]}" 2865 1080 2655 375)
click "$options" "$x" "$y" 0.5
read -r x y < <(options_at "${page[@]}" 180 1530 120 1395 300 375)
click "$options" "$x" "$y" 0.3
read -r x y < <(options_at "${page[@]}" 180 1530 1005 1845 6165 285)
type_into "$options" "$x" "$y" sounds/pre1.wav
read -r x y < <(options_at "${page[@]}" 180 1530 1005 2175 6165 285)
type_into "$options" "$x" "$y" sounds/pre2.wav
read -r x y < <(options_at "${page[@]}" 180 1530 1005 2520 6165 285)
type_into "$options" "$x" "$y" sounds/terminal.mid
show_page 4
grab "$options" options-4-pre.png

# The ticket preview with the full sample plug-in, chosen as a user does.
show_page 5
read -r x y < <(options_at "${page[@]}" 330 225 300 285)
click "$options" "$x" "$y" 0.5
read -r x y < <(options_at "${page[@]}" 150 540 6465 465 525 300)
click "$options" "$x" "$y" 1
chooser=$(window '^プラグインの選択$')
grab "$chooser" dialog-plugin-chooser.png
xdotool type --delay 15 plugins/Full.4SP
press "$chooser" Return
gone '^プラグインの選択$' || die "the plug-in chooser did not close"
show_page 5
grab "$options" options-5.png
show_page 6
grab "$options" options-6.png
read -r x y < <(options_at 7995 5145 1380 375)
click "$options" "$x" "$y" 1
gone '^オプション$' || die "the options dialog did not close"

# The console opened to its preview, moved to stay on the screen.
click "$panel" "$preview_x" "$preview_y" 0.8
xdotool windowmove "$panel" 300 284
sleep 0.5
choose "$panel" "$company_x" "$company_y" 0
click "$panel" "$forward_x" "$forward_y" 1
grab "$panel" console-preview.png
click "$panel" "$preview_x" "$preview_y" 0.5

# A trip of route 12 run by its timetable: the route menu's 時刻表で運行...,
# the 06:52 trip at 60 times its speed, seen nine seconds (nine minutes of
# the trip) after it started; the console back at its place, the dialog
# beside it.
xdotool windowmove "$panel" 640 284
sleep 0.3
read -r x y < <(console_at "${list_frame[@]}" 225 255 1530 375)
xdotool mousemove --window "$panel" "$x" "$y" click 3
sleep 0.8
xdotool key Up Up Return
trips=$(window '^時刻表で運行$')
xdotool windowmove "$trips" 8 290
sleep 0.5
grab "$trips" timetable-dialog.png
press "$trips" Tab
xdotool key End shift+Tab Return
sleep 9
park
import -window root "$work/raw/timetable-running.png"
save "$work/raw/timetable-running.png" timetable-running.png
dismiss '^時刻表で運行$' Escape

# The version box and the way out.
click "$panel" "$version_x" "$version_y" 1
grab "$(window '^バージョン情報$')" dialog-version.png
dismiss '^バージョン情報$' Return
xdotool windowmove "$panel" 640 284
sleep 0.3
press "$panel" alt+F4
grab "$(window '^カルテオの終了確認$')" dialog-quit.png
dismiss '^カルテオの終了確認$' alt+y
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && die "the program did not end after はい"
program_pid=''
[ -s "$work/bin/karuteo.in4" ] || die "the program wrote no settings file at its end"

# The board with the options just saved: "次は" before the name.
snapshot board-tsugiwa.png --settings "$work/bin/karuteo.in4" "${fares[@]}" --route 12 --section 1 --forward 5

# ------------------------------------------------------------------ done
count=$(find "$work/out" -name '*.png' | wc -l)
mkdir -p "$images"
find "$images" -maxdepth 1 -name '*.png' -delete
cp "$work/out/"*.png "$images/"
echo "Wrote $count pictures to ${images#"$root"/}"
