#!/usr/bin/env bash
# The real-window test of screen 1, the library choice screen: starts Qiv
# from a copy of its program folder under its own Xvfb display, closes the
# quick-start help, clicks "选定课程" in the left menu as a person would,
# checks the screenshot against bitmap 137 (the screen's own background
# where nothing is drawn, titles, cover and lists drawn where they belong),
# moves to the next title with the Down key, leaves with the cancel button
# (the home page again, the screen's working tables gone) and ends the
# program with the frame's exit button.
#
#   body_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP137 BITMAP130 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take body_test program_folder xwin screen_picture home_picture out -- "$@"
e2e_test_begin body
# Pixels of a part of the screenshot $shot that differ from the same part
# of a picture, between least and most.
expect_differ() {  # what, picture, part, least, most
  local n
  n=$(e2e_differ "$scratch" "$shot" "$3" "$2" "$3")
  [[ "$n" =~ ^[0-9]+$ ]] && [ "$n" -ge "$4" ] && [ "$n" -le "$5" ] || fail "$1: $n pixels differ from the picture"
}

e2e_program_start body || fail "could not start the program"

# The late start-up ends by opening the quick-start help for a new user.
e2e_program_started
e2e_help_close

# ---- screen 1 from the left menu ----
waiting_for="screen 1 after a click on \"选定课程\""
xwin click "$title" 50 220 || fail "could not click the left menu"
# The heading is the screen's own and differs from the home page's: wait
# for it before judging the lists, which paint after it.
e2e_shot_until "$out/body_screen.png" "$screen_picture" 580x60+110+25 0 0
e2e_shot_until "$out/body_screen.png" "$screen_picture" 420x340+360+130 500 142800
e2e_expect_size "the main window's client" 800 800 600 600
# The screen's heading and the captions of its background as drawn, the
# titles, the cover, the volume row and the information line over it.
expect_differ "the caption beside the check box" "$screen_picture" 50x14+402+116 0 0
expect_differ "the cover" "$screen_picture" 100x144+128+125 3000 14400
expect_differ "the current volume's row" "$screen_picture" 207x26+120+318 300 5400
expect_differ "the information line" "$screen_picture" 410x13+367+487 300 5330

# ---- the next title ----
waiting_for="the next title after the Down key"
cp "$shot" "$out/body_first.png"
xwin key Down || fail "could not press Down"
e2e_until "$title" "$out/body_next.png" differ "$out/body_first.png" 420x70+360+136 420x70+360+136 200 999999 ||
  fail "the current title's frame did not move (${measured:-?} pixels differ)"
for table in BodySort.tmp BodyHead.tmp; do
  [ -e "$folder/Temp/$table" ] || fail "screen 1 runs without Temp/$table"
done

# ---- back to the home page ----
waiting_for="the home page after the cancel button"
xwin click "$title" 720 545 || fail "could not click the cancel button"
e2e_shot_until "$out/body_home.png" "$home_picture" 520x110+110+25 0 0
for table in BodySort.tmp BodyHead.tmp; do
  [ ! -e "$folder/Temp/$table" ] || fail "the end of screen 1 left Temp/$table"
done

# ---- the end ----
e2e_program_exit
echo "body_test: passed (screenshots $out/body_screen.png, $out/body_next.png, $out/body_home.png)"
