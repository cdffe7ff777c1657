#!/usr/bin/env bash
# The real-window test of screen 4, word summary: starts Qiv from a copy of
# its program folder under its own Xvfb display, closes the quick-start
# help, clicks "单词汇总" in the left menu as a person would, sees the words
# of the demo lesson aggregated over bitmap 151 (its heading untouched, the
# word list and the example page filled), picks the second word with Ctrl
# and Down, moves the interval slider with the Right key, leaves with Esc
# (the working tables gone) and ends the program with the frame's exit
# button.
#
#   mass_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP151 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take mass_test program_folder xwin screen_picture out -- "$@"
e2e_test_begin mass

e2e_program_start mass || fail "could not start the program"

e2e_program_started
e2e_help_close

# ---- screen 4 from the left menu: the demo lesson's words at once ----
waiting_for="screen 4 after a click on \"单词汇总\""
xwin click "$title" 50 346 || fail "could not click the left menu"
# The heading is the background's own; the word list and the example page
# are filled.
# The screen paints in steps: the word list first, the example page after it
# (the first word's examples: one sentence of the demo at the least).
e2e_shot_until "$out/mass_screen.png" "$screen_picture" 200x280+100+179 400 56000
e2e_shot_until "$out/mass_screen.png" "$screen_picture" 420x280+352+227 1000 117600
picture=$screen_picture
e2e_expect_differ "screen 4's heading" 80x26+120+34 80x26+120+34 0 0
for table in MassGnaw MassSent MassWord MassFund MassList; do
  [ -e "$folder/Temp/$table.tmp" ] || fail "screen 4 runs without Temp/$table.tmp"
done

# ---- Ctrl+Down: the second word becomes current, its heading shows ----
waiting_for="the second word after Ctrl+Down"
cp "$shot" "$out/mass_before.png"
xwin key Control_L+Down || fail "could not press Ctrl+Down"
e2e_until "$title" "$out/mass_word.png" differ "$out/mass_before.png" 430x19+351+190 430x19+351+190 20 999999 ||
  fail "the word heading did not change (${measured:-?} pixels differ)"

# ---- Right: the interval slider one second up ----
waiting_for="the slider after Right"
xwin key Right || fail "could not press Right"
e2e_until "$title" "$out/mass_slider.png" differ "$out/mass_word.png" 75x16+410+543 75x16+410+543 10 999999 ||
  fail "the slider did not move (${measured:-?} pixels differ)"

# ---- back to the home page ----
waiting_for="the home page after Esc"
xwin key Escape || fail "could not press Esc"
e2e_poll 30 test ! -e "$folder/Temp/MassWord.tmp" || true
for table in MassGnaw MassSent MassWord MassFund MassList; do
  [ ! -e "$folder/Temp/$table.tmp" ] || fail "the end of screen 4 left Temp/$table.tmp"
done

# ---- the end ----
e2e_program_exit
echo "mass_test: passed (screenshots $out/mass_screen.png, $out/mass_word.png, $out/mass_slider.png)"
