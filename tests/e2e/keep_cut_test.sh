#!/usr/bin/env bash
# The real-window test of a library cut under screen 5: starts Qiv from a
# copy of its program folder under its own Xvfb display, opens screen 5
# from the left menu, cuts the chosen library to 2.4 MB as another program
# would, then clicks menu row "清理语音" twice: the first click says the
# library damaged ("[提示]文件已损坏") and then "请先“选定课程”。", the
# second the latter alone, as the screen's start refuses such a library;
# the totals line loses the whole file's figures, and nothing of the
# library or the learner's file is written. Ends the program
# with the frame's exit button.
#
#   keep_cut_test.sh PROGRAM_FOLDER XWIN_HELPER OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take keep_cut_test program_folder xwin out -- "$@"
e2e_test_begin keep_cut
damaged="[提示]文件已损坏"
choose="[Lexamo]提示信息"

e2e_program_start keep_cut || fail "could not start the program"
e2e_program_started
e2e_help_close

e2e_screen5_open
library="$folder/Sentence/Daily01.vub"
[ -e "$library" ] || fail "no chosen library $library"
e2e_shot_of "$xwin" "$title" "$out/keep_cut_before.png" || fail "no screenshot of the main window"
truncate -s 2400000 "$library"
sums() { cat "$library" "$folder"/User/*.dat | md5sum; }
before=$(sums)

# A box seen, closed with Enter and gone.
box() {
  waiting_for="the box \"$1\" after $2"
  xwin wait "$1" 20 >/dev/null || fail "no box \"$1\" after $2"
  xwin key Return || fail "could not close the box \"$1\""
  xwin gone "$1" 10 || fail "the box \"$1\" stayed open"
}

xwin click "$title" 183 469 || fail "could not click menu row 17"
box "$damaged" "the first click on \"清理语音\""
box "$choose" "the damage"
# The totals line keeps none of the whole file's figures.
waiting_for="the totals line drawn again"
e2e_until "$title" "$out/keep_cut_after.png" differ "$out/keep_cut_before.png" 436x16+318+491 436x16+318+491 20 999999 ||
  fail "the totals line kept its figures (${measured:-?} pixels differ)"
xwin click "$title" 183 469 || fail "could not click menu row 17"
# The damage is said once a run: a second box of it would stand before
# this one, which the wait would then not see.
box "$choose" "the second click on \"清理语音\""
[ "$(sums)" = "$before" ] || fail "the library or the learner's file was written"

e2e_program_exit
echo "keep_cut_test: passed (screenshot $out/keep_cut_after.png)"
