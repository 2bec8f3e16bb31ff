#!/usr/bin/env bash
# The console under a real window manager: the program runs on a virtual X
# display of its own with openbox and is driven with xdotool and read with
# xprop, as an operator would use it.
#   wm_console.sh PROGRAM
# Checks: the panel, the options dialog and the panel's message boxes (the
# version box, the reset's box, the closing question) have no minimise or
# maximise box;
# the panel is active after start-up and after each dialog; a quick click on
# the board starts no move, a drag does; a click on the board brings back a
# minimised panel or dialog and leaves an open box active; the options
# dialog opens at the same place each time; the keys reach the
# console through the window manager, also a laptop's / * and Ctrl+Return on
# US and Japanese layouts; after show desktop, whatever brings the board back,
# or the console itself, brings the console back mapped and active; every
# close request asks the closing question, also one after a dismissed box; a
# position saved at another scale comes back on the screen.
# Every wait polls for its condition, with a generous limit. Exits 77 (a
# skip) when Xvfb, openbox, xdotool, xprop, wmctrl or setxkbmap is missing.
set -u

program=${1:?usage: wm_console.sh PROGRAM}

for tool in Xvfb openbox xdotool xprop xwininfo wmctrl setxkbmap; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (apt-get install xvfb openbox xdotool x11-utils wmctrl x11-xkb-utils)"
    exit 77
  fi
done

work=$(mktemp -d /tmp/karuteo-wm.XXXXXX)
xvfb_pid='' wm_pid='' program_pid=''
failures=0

cleanup() {
  for pid in $program_pid $wm_pid $xvfb_pid; do kill "$pid" 2>/dev/null; done
  for pid in $program_pid $wm_pid $xvfb_pid; do wait "$pid" 2>/dev/null; done
  [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
# Killed (a timeout, Ctrl+C), the shell runs its exit trap only when it
# exits on its own.
trap 'exit 1' HUP INT TERM

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "PASS: $*"; }
die() { echo "FAIL: $*"; exit 1; }

# until SECONDS COMMAND...: true once COMMAND succeeds, polled every 50 ms.
until_true() {
  local limit=$1 start=$SECONDS
  shift
  while ! "$@"; do
    [ $((SECONDS - start)) -ge "$limit" ] && return 1
    sleep 0.05
  done
}

mkdir -p "$work/bin" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
# A copy keeps its settings file beside itself, in this test's folder.
cp "$program" "$work/bin/karuteo"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime
export SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

# Xvfb picks a free display number itself and writes it out.
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
exec 5>&-
until_true 30 test -s "$work/display" || die "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
openbox >/dev/null 2>&1 &
wm_pid=$!
until_true 30 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' || die "openbox did not start"

barrier_count=1
# Waits until openbox has handled everything sent before: it answers a
# change of the number of desktops in order.
barrier() {
  barrier_count=$((3 - barrier_count))
  xdotool set_num_desktops "$barrier_count"
  until_true 20 eval '[ "$(xdotool get_num_desktops)" = "$barrier_count" ]' || die "openbox does not answer"
}

window() { # NAME: the visible window of that exact name
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1
}
found=''
has_window() { found=$(window "$1"); [ -n "$found" ]; }
wait_window() { # NAME
  until_true 30 has_window "$1" || return 1
  echo "$found"
}
active() { printf '%d' "$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')" 2>/dev/null; }
is_active() { [ "$(active)" = "$1" ]; }
hidden() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN; }
shown() { ! hidden "$1"; }
frame_origin() { # WINDOW: its frame's top-left as X,Y
  local x y
  x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/{print $NF}')
  y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/{print $NF}')
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  set -- $extents
  echo "$((x - ${1:-0})),$((y - ${3:-0}))"
}
origin() { xdotool getwindowgeometry "$1" | awk '/Position/{print $2}'; }
click() { xdotool mousemove --sync --window "$1" "$2" "$3" click 1; }
# A click that opens a window, once more when the window does not come: on a
# heavily loaded machine a click that arrives while the panel is still being
# raised can be lost. A second click opens no second window: the panel takes
# no click while its modal dialog is open.
click_for_window() { # WINDOW X Y NAME
  local try
  for try in 1 2 3; do
    click "$1" "$2" "$3"
    if until_true 10 has_window "$4"; then
      echo "$found"
      return 0
    fi
  done
  return 1
}

start_program() {
  "$work/bin/karuteo" >"$work/program.log" 2>&1 &
  program_pid=$!
  panel=$(wait_window 集中操作盤) || die "the panel did not appear"
  board=$(wait_window "カルテオ - 型番:karuteo") || die "the board did not appear"
}

no_boxes() { # WINDOW NAME
  local actions type
  actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
  type=$(xprop -id "$1" _NET_WM_WINDOW_TYPE)
  if echo "$actions" | grep -q -e _NET_WM_ACTION_MINIMIZE -e _NET_WM_ACTION_MAXIMIZE; then
    fail "$2 may be minimised or maximised: $actions ($type)"
  elif ! echo "$actions" | grep -q _NET_WM_ACTION_CLOSE; then
    fail "$2 lost its close box: $actions"
  else
    pass "$2 has a close box only ($type)"
  fi
}

start_program

# Start-up: the panel is the active window.
if until_true 20 is_active "$panel"; then pass "the panel is active after start-up"; else fail "after start-up $(active) is active, not the panel $panel"; fi
no_boxes "$panel" "the panel"

# A quick click on the board's surface starts no move.
board_at=$(origin "$board")
click "$board" 10 10
xdotool mousemove --sync 400 300
barrier
xdotool mousemove --sync 500 380
barrier
if [ "$(origin "$board")" = "$board_at" ]; then pass "a quick click leaves the board in place"; else fail "after a quick click the board moved from $board_at to $(origin "$board")"; fi
# A drag does move it.
xdotool mousemove --sync --window "$board" 10 10 mousedown 1
for step in 1 2 3 4 5 6; do xdotool mousemove --sync --window "$board" $((10 + step * 10)) $((10 + step * 8)); done
xdotool mouseup 1
barrier
if until_true 20 eval '[ "$(origin "$board")" != "$board_at" ]'; then pass "a drag moves the board"; else fail "a drag left the board at $board_at"; fi
board_at=$(origin "$board")

# minimise_and_click WINDOW NAME: openbox refuses to minimise a window with
# no minimise box, which is what the console asks for; where a window manager
# minimises it all the same, a click on the board brings it back.
target=''
target_back() { shown "$target" && is_active "$target"; }
minimise_and_click() {
  target=$1
  xdotool windowminimize "$1"
  barrier
  if shown "$1"; then
    pass "openbox refuses to minimise $2"
  else
    click "$board" 10 10
    if until_true 20 target_back; then pass "a click on the board brings back $2"; else fail "$2 stayed minimised or inactive"; fi
  fi
  if ! until_true 20 is_active "$1"; then fail "$2 is not active after the attempt to minimise it"; fi
}
minimise_and_click "$panel" "the panel"

# The options dialog: no boxes, active while open, back after a minimise,
# the panel active again when it closes, the same place every time.
places=()
for round in 1 2 3; do
  options=$(click_for_window "$panel" 258 160 オプション) || die "the options dialog did not open"
  until_true 20 is_active "$options" || fail "the options dialog is not active when it opens"
  [ "$round" = 1 ] && no_boxes "$options" "the options dialog"
  places+=("$(frame_origin "$options")")
  [ "$round" = 2 ] && minimise_and_click "$options" "the options dialog"
  click "$options" 579 355
  until_true 20 eval '! has_window オプション' || die "OK did not close the options dialog"
  if until_true 20 is_active "$panel"; then pass "the panel is active after the options dialog ($round)"; else fail "after the options dialog $(active) is active, not the panel"; fi
done
if [ "${places[0]}" = "${places[1]}" ] && [ "${places[1]}" = "${places[2]}" ]; then
  pass "the options dialog opens at ${places[0]} each time"
else
  fail "the options dialog opened at ${places[*]}"
fi

# The version box stays active when the disabled board is clicked.
version=$(click_for_window "$panel" 315 160 バージョン情報) || die "the version box did not open"
until_true 20 is_active "$version" || fail "the version box is not active when it opens"
no_boxes "$version" "the version box"
click "$board" 10 10
barrier
if until_true 20 is_active "$version"; then pass "the version box stays active after a click on the board"; else fail "a click on the board took the activation from the version box"; fi
xdotool key Escape
until_true 20 eval '! has_window バージョン情報' || fail "Esc did not close the version box"
if until_true 20 is_active "$panel"; then pass "the panel is active after the version box"; else fail "after the version box $(active) is active"; fi

# The numeric keypad on the real display: F2 brings the keypad frame, the
# digits show in its display, its Enter presses リセット, which finds no fare
# data in this folder and says so in a box; Return on that box's focused OK
# closes it.
# The keys go where the window manager sends them: to the active window.
shot() { import -silent -window "$panel" rgb:- 2>/dev/null | md5sum; }
if command -v import >/dev/null; then
  before=$(shot)
  xdotool key F2
  if until_true 20 eval '[ "$(shot)" != "$before" ]'; then pass "F2 changes the entry frame"; else fail "F2 changed nothing on the panel"; fi
  before=$(shot)
  xdotool key KP_Divide 1 2 KP_Multiply 1
  if until_true 20 eval '[ "$(shot)" != "$before" ]'; then pass "the keypad's keys type into the display"; else fail "the typed route does not show"; fi
else
  echo "NOTE: without ImageMagick's import the frame and display checks are left out"
  xdotool key F2 KP_Divide 1 2 KP_Multiply 1
fi
xdotool key KP_Enter
box=$(wait_window カルテオ) || true
if [ -n "$box" ]; then pass "keypad Enter presses リセット"; else fail "keypad Enter did not press リセット"; fi
if [ -n "$box" ]; then
  until_true 20 is_active "$box" || true
  no_boxes "$box" "the reset's message box"
  xdotool key Return
  until_true 20 eval '! has_window カルテオ' || fail "Return did not close the box"
  if until_true 20 is_active "$panel"; then pass "the panel is active after the reset's box"; else fail "after the reset's box $(active) is active"; fi
fi

# A laptop's keyboard: / and * of the main keys and Ctrl+Return enter the
# route and press リセット, whose box says again that there is no fare data.
# xdotool types each key as the layout has it: * is Shift+8 on US and
# Shift+: on Japanese keyboards.
for layout in us jp; do
  setxkbmap -layout "$layout" || { fail "setxkbmap cannot set the $layout layout"; continue; }
  barrier
  xdotool key slash 1 2 asterisk 1 ctrl+Return
  box=$(wait_window カルテオ) || true
  if [ -n "$box" ]; then
    pass "on a $layout keyboard / 1 2 * 1 Ctrl+Return presses リセット"
    until_true 20 is_active "$box" || true
    xdotool key Return
    until_true 20 eval '! has_window カルテオ' || fail "Return did not close the box"
    until_true 20 is_active "$panel" || fail "after the reset's box $(active) is active"
  else
    fail "on a $layout keyboard / 1 2 * 1 Ctrl+Return did not press リセット"
  fi
done
setxkbmap -layout us

# Show desktop (Super+D, wmctrl -k on) unmaps every window. Whatever brings
# the board back, or the console itself, brings the console back, mapped and
# active, at its place.
mapped() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
both_unmapped() { ! mapped "$panel" && ! mapped "$board"; }
both_mapped() { mapped "$panel" && mapped "$board"; }
panel_back() { mapped "$panel" && is_active "$panel"; }
board_then_click() {
  xdotool key alt+Tab
  until_true 20 mapped "$board" || return
  click "$board" 10 10
}
after_show_desktop() { # WHAT COMMAND...
  local what=$1 place
  shift
  place=$(frame_origin "$panel")
  wmctrl -k on
  until_true 20 both_unmapped || fail "show desktop left a window mapped"
  "$@" >/dev/null 2>&1
  if until_true 20 panel_back; then
    pass "after show desktop, $what brings the console back"
    [ "$(frame_origin "$panel")" = "$place" ] || fail "after show desktop the console came back at $(frame_origin "$panel"), not $place"
  else
    fail "after show desktop, $what left the console $(mapped "$panel" && echo mapped || echo unmapped), $(active) active"
  fi
  # Both back for the next try, whatever the program did: openbox minimises
  # the board when the console alone was chosen.
  if ! both_mapped; then
    wmctrl -k on
    until_true 20 both_unmapped || die "show desktop left a window mapped"
    wmctrl -k off
    barrier
    mapped "$board" || xdotool windowactivate "$board" >/dev/null 2>&1
    if ! until_true 20 both_mapped; then
      fail "show desktop off did not bring the windows back"
      xdotool windowactivate "$panel" >/dev/null 2>&1
      until_true 20 mapped "$panel" || die "the panel is lost"
    fi
  fi
  is_active "$panel" || xdotool windowactivate "$panel" >/dev/null 2>&1
  until_true 20 is_active "$panel" || die "the panel cannot be activated again"
}
after_show_desktop "Alt+Tab to the board" xdotool key alt+Tab
after_show_desktop "a click on the board" board_then_click
after_show_desktop "choosing the board in the window list" xdotool windowactivate "$board"
after_show_desktop "choosing the console in the window list" xdotool windowactivate "$panel"
after_show_desktop "wmctrl -a on the board" wmctrl -a "カルテオ - 型番:karuteo"
after_show_desktop "wmctrl -a on the console" wmctrl -a 集中操作盤
no_boxes "$panel" "the panel after show desktop"

# Ended by its close box (openbox's Alt+F4), the program saves the panel at
# the bottom-right corner of 1024 x 768; at twice the scale that place lies
# off the screen.
# Every close request asks, also after boxes were dismissed and after the
# question itself was answered No.
xdotool key alt+F4
question=$(wait_window カルテオの終了確認) || die "the closing question did not appear"
until_true 20 is_active "$question" || fail "the closing question is not active"
no_boxes "$question" "the closing question"
xdotool key Escape
until_true 20 eval '! has_window カルテオの終了確認' || die "Esc did not answer the closing question"
if until_true 20 is_active "$panel"; then pass "the panel is active after the closing question"; else fail "after the closing question $(active) is active"; fi
kill -0 "$program_pid" 2>/dev/null || die "the program ended on No"
wmctrl -c 集中操作盤
if question=$(wait_window カルテオの終了確認); then
  pass "a close request after the dismissed question asks again"
else
  die "a close request after the dismissed question did not ask"
fi
until_true 20 is_active "$question" || fail "the closing question is not active"
xdotool key Return
until_true 30 eval '! kill -0 "$program_pid" 2>/dev/null' || die "the program did not end"
wait "$program_pid" 2>/dev/null
program_pid=''
[ -f "$work/bin/karuteo.in4" ] || die "no settings file was written"
QT_SCALE_FACTOR=2 start_program
title_top=$(frame_origin "$panel" | cut -d, -f2)
client_top=$(xwininfo -id "$panel" | awk '/Absolute upper-left Y/{print $NF}')
if [ "$title_top" -ge 0 ] && [ "$client_top" -le 768 ] && [ "$(frame_origin "$panel" | cut -d, -f1)" -lt 1024 ]; then
  pass "at twice the scale the panel's title bar is on the screen ($(frame_origin "$panel"))"
else
  fail "at twice the scale the panel's title bar is off the screen ($(frame_origin "$panel"), inside from $client_top)"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
