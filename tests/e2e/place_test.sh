#!/usr/bin/env bash
# The real-window test of the main window's place: starts Qiv from a copy of
# its program folder under its own Xvfb display (1024 by 768, no window
# manager), and finds the 800 by 600 main window centred on the screen, at
# (112,84), once it is shown and still after the late start-up; the program
# ends with the frame's exit button.
#
#   place_test.sh PROGRAM_FOLDER XWIN_HELPER OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take place_test program_folder xwin out -- "$@"
e2e_test_begin place

e2e_program_start place || fail "could not start the program"

waiting_for="the main window"
xwin wait "$title" 30 >/dev/null || fail "no window \"$title\""
place=$(xwin where "$title") || fail "the main window's place could not be told"
[ "$place" = "112 84 800 600" ] || fail "the main window is at $place (x y width height), not centred at 112 84"

e2e_program_started
e2e_help_close
place=$(xwin where "$title") || fail "the main window's place could not be told"
[ "$place" = "112 84 800 600" ] || fail "after the late start-up the main window is at $place, not at 112 84"

e2e_program_exit
echo "place_test: passed (the main window at $place)"
