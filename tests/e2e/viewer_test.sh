#!/usr/bin/env bash
# The real-window test of a text viewer that exists but fails: the first
# viewer on the PATH is a stand-in "xdg-open" that ends with status 3 at
# once, as xdg-open does on a desktop with no program for texts. Qiv starts
# from a copy of its program folder under its own Xvfb display, the learner
# opens the study results ("成绩" on the top bar) and copies the page with
# Ctrl+C: the page goes to "\User\Temp.txt" and the viewer starts and fails.
# A message box then says the text was not opened, naming the UTF-8 copy
# beside the text, which stays there after the program's exit.
#
#   viewer_test.sh PROGRAM_FOLDER XWIN_HELPER OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take viewer_test program_folder xwin out -- "$@"
feat_title="学习成绩"
box="[提示]文本没能打开"
e2e_test_begin viewer

mkdir -p "$scratch/bin"
printf '#!/bin/sh\nexit 3\n' >"$scratch/bin/xdg-open"
chmod +x "$scratch/bin/xdg-open"
export PATH="$scratch/bin:$PATH"

e2e_program_start viewer || fail "could not start the program"
e2e_program_started

waiting_for="the study-results window after a click on \"成绩\""
xwin click "$title" 577 10 || fail "could not click the top bar"
xwin wait "$feat_title" 10 >/dev/null || fail "no study-results window"

waiting_for="the message that the text was not opened"
xwin key Control_L+c || fail "could not press Ctrl+C"
xwin wait "$box" 10 >/dev/null || fail "no message box \"$box\" after the viewer failed"
copy="$folder/User/Temp-UTF8.txt"
[ -s "$copy" ] || fail "no UTF-8 copy beside \\User\\Temp.txt"
e2e_shot_of "$xwin" "$box" "$out/viewer_box.png" || fail "no screenshot of the message box"
# Opened right after the learner's keys, the box takes no key for its first
# half second.
if xwin gone "$box" 1 2>/dev/null; then fail "the message box went by itself"; fi
e2e_box_enter "$box"

# The exit closes the study-results window with the program.
e2e_program_exit
[ -s "$copy" ] || fail "the exit removed the UTF-8 copy the message named"
echo "viewer_test: passed (message box $out/viewer_box.png)"
