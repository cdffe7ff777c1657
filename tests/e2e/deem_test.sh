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
e2e_arguments_take deem_test program_folder xwin opener picture out -- "$@"
deem_title="[Lexamo]自动识别拆分单词"
e2e_test_begin deem

e2e_opener_start deem

e2e_program_started
e2e_help_close

waiting_for="the word-recognition window"
touch "$folder/Temp/e2e_open.txt"
xwin wait "$deem_title" 20 >/dev/null || fail "no word-recognition window"
# The status line is drawn once the set-up has judged the library.
e2e_until "$deem_title" "$out/deem_open.png" differ "$picture" 400x12+19+233 400x12+19+233 200 999999 ||
  fail "no status line (${measured:-?} pixels differ)"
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
