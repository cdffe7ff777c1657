#!/usr/bin/env bash
# The real-window test of the help window: starts Qiv from a copy of its
# program folder under its own Xvfb display; the late start-up opens the
# help at the quick start for the new user. The screenshot's face (the tabs
# above the tree) is checked against bitmap 159 and its page area must be
# drawn over it; Tab moves to the next tree line and changes the page; Esc
# closes the window. A click on "帮助" in the top bar opens it again, and a
# click on its exit button closes it; the frame's exit button ends the
# program.
#
#   help_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP159 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take help_test program_folder xwin picture out -- "$@"
help_title="[Orvanta]帮助"
e2e_test_begin help

# A screenshot of the help window until its page area differs from the
# face by at least least pixels: the window paints its page after it shows.
help_shot_until() {
  e2e_until "$help_title" "$1" differ "$picture" 300x300+200+120 300x300+200+120 "$2" 999999 ||
    fail "the help window's page was never drawn (${measured:-?} pixels differ from the face)"
}

e2e_program_start help || fail "could not start the program"
e2e_program_started

waiting_for="the quick-start page"
help_shot_until "$out/help_quick.png" 2000
e2e_expect_differ "the tabs above the tree" 90x18+5+34 90x18+5+34 0 0
quick=$shot

waiting_for="the next tree line after Tab"
xwin key Tab || fail "could not press Tab"
e2e_until "$help_title" "$out/help_tab.png" differ "$quick" 300x300+200+120 300x300+200+120 2000 999999 ||
  fail "Tab did not change the page (${measured:-?} pixels differ)"

waiting_for="the help window to close on Esc"
xwin key Escape || fail "could not press Esc"
xwin gone "$help_title" 10 || fail "Esc did not close the help window"

waiting_for="the help window after a click on \"帮助\""
xwin click "$title" 545 10 || fail "could not click the top bar"
xwin wait "$help_title" 10 >/dev/null || fail "no help window from the top bar"
help_shot_until "$out/help_home.png" 2000

waiting_for="the help window to close by its exit button"
xwin click "$help_title" 130 33 || fail "could not click the exit button"
xwin gone "$help_title" 10 || fail "the exit button did not close the help window"

e2e_program_exit
echo "help_test: passed (screenshots $out/help_quick.png, $out/help_tab.png, $out/help_home.png)"
