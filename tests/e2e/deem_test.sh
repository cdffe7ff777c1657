#!/usr/bin/env bash
# The real-window test of the word-recognition window: starts the
# program's test entry (qiv_e2e_open, which opens the window at (180, 135)
# when the test asks, since nothing in the program opens it) from a copy of
# the program folder under its own Xvfb display, checks the screenshot's
# face and chosen tab against bitmap 156 and that the status line is
# written, closes the window with its close button (its working table
# gone) and ends the program with the frame's exit button.
#
#   deem_test.sh PROGRAM_FOLDER XWIN_HELPER OPENER BITMAP156 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_tools_need deem_test
program_folder=$1
xwin=$2
opener=$3
picture=$4
out=$5
title="Orvanta"
deem_title="[Lexamo]自动识别拆分单词"
waiting_for="the start"

for file in "$program_folder/Qiv" "$opener" "$picture"; do
  [ -e "$file" ] || { echo "deem_test: $file is missing (the program folder is built by ALL)"; exit 1; }
done

rm -f "$out"/deem_*.png "$out/deem.log"
e2e_program_prepare deem

fail() {
  e2e_fail_show deem "$1"
  exit 1
}
xwin() { e2e_bounded 40 "$xwin" "$@"; }

waiting_for="the copy of the program folder"
e2e_bounded 60 cp -a "$program_folder/." "$folder/" || fail "could not copy the program folder"
cp "$opener" "$folder/Qiv"
waiting_for="Xvfb"
e2e_display_start "$out/deem_xvfb.log" || fail "no display"
SDL_AUDIODRIVER=dummy "$folder/Qiv" deem >"$out/deem.log" 2>&1 &
program_pid=$!

e2e_program_started
xwin close "[Orvanta]帮助" || fail "could not close the quick-start help"
xwin gone "[Orvanta]帮助" 10 || fail "the quick-start help stayed open"

waiting_for="the word-recognition window"
touch "$folder/Temp/e2e_open.txt"
xwin wait "$deem_title" 20 >/dev/null || fail "no word-recognition window"
shot="$out/deem_open.png"
for _ in $(seq 1 30); do
  e2e_shot_of "$xwin" "$deem_title" "$shot" || fail "no screenshot of the word-recognition window"
  # The status line is drawn once the set-up has judged the library.
  n=$(e2e_differ "$scratch" "$shot" 400x12+19+233 "$picture" 400x12+19+233)
  [[ "$n" =~ ^[0-9]+$ ]] && [ "$n" -ge 200 ] && break
  sleep 0.3
done
[ "${n:-0}" -ge 200 ] || fail "no status line ($n pixels differ)"
e2e_expect_differ "the window's help lines" 330x50+18+156 330x50+18+156 0 0
e2e_expect_differ "the tab strip of the first list" 254x22+5+6 254x22+2+318 0 0
e2e_expect_differ "the close button" 76x22+336+265 76x22+366+318 0 0
[ -e "$folder/Temp/DeemData.tmp" ] || fail "the window runs without Temp/DeemData.tmp"

waiting_for="the window to close on its close button"
xwin click "$deem_title" 370 275 || fail "could not click the close button"
xwin gone "$deem_title" 10 || fail "the close button did not close the window"
[ ! -e "$folder/Temp/DeemData.tmp" ] || fail "Temp/DeemData.tmp outlived the window"

e2e_program_exit
echo "deem_test: passed (screenshot $out/deem_open.png)"
