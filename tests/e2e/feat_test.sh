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
e2e_arguments_take feat_test program_folder xwin picture out -- "$@"
feat_title="学习成绩"
e2e_test_begin feat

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
