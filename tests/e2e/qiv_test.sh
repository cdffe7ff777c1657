#!/usr/bin/env bash
# The real-window test of the program: copies the assembled program folder
# to a short temporary path (the program refuses a folder of more than 42
# characters), starts Qiv there under its own Xvfb display (no window
# manager, as on a bare display), waits for the home page, saves its
# screenshot, and then uses the keyboard as a person would: Esc closes the
# quick-start help, F4 opens the About window and Esc closes it, twice, so
# the keyboard is seen to come back to the main window each time a popup
# closes. Last it presses the frame's exit button with a real pointer click
# and checks that the program ended with 0 after its exit's clean-up of
# "Temp" and its monthly copy of the personal file, and that its output
# holds no chatter of the sound libraries (a test machine has no sound card).
#
# Every wait is bounded and the whole test ends by itself well before the
# test runner's time-out; on any failure it says what it was waiting for,
# shows the program's own output and where the last screenshot is, and it
# always removes its copy of the program folder.
#
#   qiv_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP130 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take qiv_test program_folder xwin home_picture out -- "$@"
help_title="[Orvanta]帮助"
about_title="关于软件"
shot="$out/qiv_home.png"
last_shot="$out/qiv_last.png"
# The test runner stops the test at 150 s; everything here is done by 110 s.
deadline=$((SECONDS + 110))

mkdir -p "$out"
rm -f "$shot" "$last_shot" "$out/qiv.log"
e2e_folder_new qq
e2e_processes_watch

fail() {
  echo "qiv_test: $1"
  echo "qiv_test: it was waiting for $waiting_for ($((SECONDS)) s after the start)"
  if [ -n "$xvfb_pid" ] && e2e_bounded 10 "$xwin" screen "$last_shot" 2>/dev/null; then
    echo "qiv_test: the whole display at that moment: $last_shot"
  fi
  [ -e "$shot" ] && echo "qiv_test: the last screenshot of the window: $shot"
  echo "--- the program's output ($out/qiv.log):"
  cat "$out/qiv.log" 2>/dev/null || true
  echo "--- Xvfb's output:"
  cat "$out/xvfb_qiv.log" 2>/dev/null || true
  exit 1
}
time_left() { echo $((deadline - SECONDS)); }
program_alive() { kill -0 "$program_pid" 2>/dev/null; }

e2e_bounded 60 cp -a "$program_folder/." "$folder/" || fail "could not copy the program folder to $folder"
# Left-overs of an earlier run that the exit must clean away, and a file of
# another name that it must leave.
leftovers="Temp123.wav zzLeft.txt left.tmp"
for left in $leftovers keep.txt; do touch "$folder/Temp/$left"; done
rm -rf "$folder/User/Bak"

waiting_for="Xvfb"
e2e_display_start "$out/xvfb_qiv.log" || fail "no display"
# The sound as the machine has it (none on a test machine): the sound
# libraries' own complaints never reach the terminal, at most one line of
# the program says that sound is off.
env -u SDL_AUDIODRIVER "$folder/Qiv" >"$out/qiv.log" 2>&1 &
program_pid=$!

# Waits for a window of the program to be shown (wait) or to go (gone).
xwin_await() {
  local how=$1 name=$2 seconds=$3 left
  left=$(time_left)
  [ "$seconds" -le "$left" ] || seconds=$left
  [ "$seconds" -gt 0 ] || return 1
  e2e_bounded $((seconds + 5)) "$xwin" "$how" "$name" "$seconds" >/dev/null
}
key() {
  e2e_bounded 10 "$xwin" key "$1" || fail "could not press $1"
}

waiting_for="the main window \"$title\""
e2e_bounded 35 "$xwin" wait "$title" 30 >/dev/null || fail "no window \"$title\""

# A region of the screenshot against the same region of bitmap 130: the
# pixels that differ, least to most (a check of the home page's).
home_checks=(size 800 800 600 600)
region() { home_checks+=(differ "$home_picture" "$1" "$1" "$2" "$3"); }
# The keyboard after popups: with no window manager nobody else gives the
# keyboard back when a popup goes.
waiting_for="the quick-start help \"$help_title\""
xwin_await wait "$help_title" 10 || fail "the quick-start help did not open"
key Escape
waiting_for="the quick-start help to close on Esc"
xwin_await gone "$help_title" 10 || fail "Esc did not close the quick-start help"
# The late start-up paints in steps and the report card slides: screenshots
# until the page is whole, checked once the quick-start help (which opens
# over it for a new user's first logins) has closed: the welcome lines, the
# left menu and the exit button exactly as bitmap 130 has them; the top
# bar's items, the hint line and the chosen library's cover drawn over the
# picture.
waiting_for="the whole home page in the screenshot"
e2e_wait_seconds=$(($(time_left) - 60))
[ "$e2e_wait_seconds" -gt 0 ] || fail "no time left to wait for the home page"
region 520x110+110+25 0 0
region 99x180+0+420 0 0
region 300x20+500+0 201 999999
region 800x20+0+580 201 999999
region 100x140+630+210 7001 999999
e2e_until "$title" "$shot" "${home_checks[@]}" || {
  program_alive || fail "the program ended before showing the home page"
  fail "the window does not show the home page (its size and the pixels that differ: $(echo $measured))"
}

# The window surface is the X server's own: no OpenGL driver was loaded for
# it (its load, threads and memory were half of the start).
gl_loaded=$(awk '{print $6}' "/proc/$program_pid/maps" | grep -E '/(libGLX?|libEGL)[^/]*\.so|_dri\.so|libLLVM' | sort -u || true)
[ -z "$gl_loaded" ] || fail "the program loaded an OpenGL driver for its window: $(echo $gl_loaded)"

for round in 1 2; do
  key F4
  waiting_for="the About window \"$about_title\" after F4 (round $round)"
  xwin_await wait "$about_title" 10 || fail "F4 on the home page opened no About window: the main window has no keyboard"
  key Escape
  waiting_for="the About window to close on Esc (round $round)"
  xwin_await gone "$about_title" 10 || fail "Esc did not close the About window"
done

# The exit button "退出" at the bottom left of the frame.
waiting_for="the program to end after a click on the exit button"
e2e_bounded 10 "$xwin" click "$title" 49 564 || fail "could not click the exit button"
while program_alive && [ "$(time_left)" -gt 0 ]; do sleep 0.02; done
program_alive && fail "the program did not end after the exit button"
set +e
wait "$program_pid"
code=$?
set -e
program_pid=""
[ "$code" -eq 0 ] || fail "the program ended with $code"

grep -q "ALSA lib" "$out/qiv.log" && fail "the sound libraries' messages reached the terminal"
[ "$(grep -c -i "sound" "$out/qiv.log")" -le 1 ] || fail "more than one line about sound"

for left in $leftovers; do
  [ ! -e "$folder/Temp/$left" ] || fail "the exit left Temp/$left"
done
[ -e "$folder/Temp/keep.txt" ] || fail "the exit deleted Temp/keep.txt, which is no left-over"
copies=$(find "$folder/User/Bak" -maxdepth 1 -type f 2>/dev/null | wc -l)
[ "$copies" -ge 1 ] || fail "the exit made no monthly copy in User/Bak"
echo "qiv_test: passed (screenshot $shot)"
