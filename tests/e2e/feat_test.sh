#!/usr/bin/env bash
# The real-window test of the study-results window: starts Qiv from a copy
# of its program folder under its own Xvfb display, clicks "成绩" on the
# top bar as a person would, checks the screenshot's tab and page title of
# the monthly statistics against bitmap 147, presses Tab and checks the
# daily log's title, closes the window with Esc and ends the program with
# the frame's exit button.
#
#   feat_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP147 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_tools_need feat_test
program_folder=$1
xwin=$2
picture=$3
out=$4
title="Orvanta"
feat_title="学习成绩"
waiting_for="the start"

for file in "$program_folder/Qiv" "$picture"; do
  [ -e "$file" ] || { echo "feat_test: $file is missing (the program folder is built by ALL)"; exit 1; }
done

rm -f "$out"/feat_*.png "$out/feat.log"
e2e_program_prepare feat

fail() {
  e2e_fail_show feat "$1"
  exit 1
}
xwin() { e2e_bounded 40 "$xwin" "$@"; }

e2e_program_start feat || fail "could not start the program"

e2e_program_started

waiting_for="the study-results window after a click on \"成绩\""
xwin click "$title" 577 10 || fail "could not click the top bar"
xwin wait "$feat_title" 10 >/dev/null || fail "no study-results window"
e2e_shot_until "$out/feat_page0.png" "$picture" 90x30+0+0 0 0 "$feat_title"
e2e_shot_until "$out/feat_page0.png" "$picture" 85x36+9+79 0 0 "$feat_title" 85x36+2+537
e2e_expect_differ "the title of page 0" 73x19+168+38 73x19+563+484 0 0

waiting_for="the daily log after Tab"
xwin key Tab || fail "could not press Tab"
e2e_shot_until "$out/feat_page1.png" "$picture" 73x19+168+38 0 0 "$feat_title" 73x19+563+504
e2e_expect_differ "the current tab of page 1" 85x36+9+116 85x36+88+537 0 0

waiting_for="the study-results window to close on Esc"
xwin key Escape || fail "could not press Esc"
xwin gone "$feat_title" 10 || fail "Esc did not close the study-results window"

e2e_program_exit
echo "feat_test: passed (screenshots $out/feat_page0.png, $out/feat_page1.png)"
