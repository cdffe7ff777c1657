#!/usr/bin/env bash
# The real-window test of screen 3, reading: starts Qiv from a copy of its
# program folder under its own Xvfb display, closes the quick-start help,
# clicks "读来读去" in the left menu as a person would, checks the
# screenshot against bitmap 150 (the heading is the background's own, the
# page holds the demo lesson's sentences), moves the current part with the
# Down key and hides the translations with F3, each seen on the page, leaves
# with Esc (the working tables gone) and ends the program with the frame's
# exit button.
#
#   feel_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP150 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take feel_test program_folder xwin screen_picture out -- "$@"
e2e_test_begin feel

# Waits until the page region of a new screenshot differs from the one
# before in at least $2 pixels.
page_changes() {
  e2e_until "$title" "$1" differ "$out/feel_before.png" 590x320+183+110 590x320+183+110 "$2" 999999 ||
    fail "the page did not change in $1 (${measured:-?} pixels differ)"
}

e2e_program_start feel || fail "could not start the program"

e2e_program_started
e2e_help_close

# ---- screen 3 from the left menu ----
waiting_for="screen 3 after a click on \"读来读去\""
xwin click "$title" 50 304 || fail "could not click the left menu"
waiting_for="screen 3's heading"
e2e_shot_until "$out/feel_screen.png" "$screen_picture" 80x22+124+36 0 0
# The page shows sentences over the white card.
e2e_shot_until "$out/feel_screen.png" "$screen_picture" 590x320+183+110 800 188800
[ -e "$folder/Temp/FeelList.tmp" ] || fail "screen 3 runs without Temp/FeelList.tmp"
[ -e "$folder/Temp/WordSpot.tmp" ] || fail "screen 3 runs without Temp/WordSpot.tmp"

# ---- Down: the translation becomes the current part, its underline moves ----
waiting_for="the underline after Down"
cp "$shot" "$out/feel_before.png"
xwin key Down || fail "could not press Down"
page_changes "$out/feel_down.png" 20

# ---- F3: the translations are hidden behind grey bars ----
waiting_for="the hidden translations after F3"
cp "$out/feel_down.png" "$out/feel_before.png"
xwin key F3 || fail "could not press F3"
page_changes "$out/feel_hidden.png" 300
xwin key F3 || fail "could not press F3"

# ---- back to the home page ----
waiting_for="the home page after Esc"
xwin key Escape || fail "could not press Esc"
e2e_poll 30 test ! -e "$folder/Temp/FeelList.tmp" || fail "the end of screen 3 left Temp/FeelList.tmp"
[ ! -e "$folder/Temp/FeelMark.tmp" ] || fail "the end of screen 3 left Temp/FeelMark.tmp"

# ---- the end ----
e2e_program_exit
echo "feel_test: passed (screenshots $out/feel_screen.png, $out/feel_down.png, $out/feel_hidden.png)"
