#!/usr/bin/env bash
# The real-window test of the pass result window of screen 2: starts Qiv
# from a copy of its program folder under its own Xvfb display, opens the
# dictation screen from the left menu, closes the advice window, goes to
# the demo lesson's last sentence through the sentence-number field (the
# jump's warning answered with Y), writes it with real keys, chooses the
# way on with Enter as a person would: the library's pass is over and its
# window opens. Its face is checked against bitmap 161; Esc closes it and
# the frame's exit button ends the program.
#
#   over_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP162 BITMAP161 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
source "$(dirname "$0")/veer_lib.sh"
e2e_arguments_take over_test program_folder xwin screen_picture sheet out -- "$@"
over="[逆向听写]练习完成"
last_sentence="see you after class"
e2e_test_begin over
# Screenshots of the main window until a part changes from the last one.
changed_until() {  # file, part, least
  cp "$shot" "$scratch/over_before.png"
  e2e_until "$title" "$1" differ "$scratch/over_before.png" "$2" "$2" "$3" 999999 ||
    fail "$1 never changed (${measured:-?} pixels differ in $2)"
}

e2e_program_start over || fail "could not start the program"
e2e_program_started
e2e_help_close

# ---- screen 2 from the left menu; the advice window that opens is closed ----
waiting_for="screen 2 after a click on \"逆向听写\""
xwin click "$title" 50 262 || fail "could not click the left menu"
idea="“逆向听写”学习方法的建议"
xwin wait "$idea" 20 >/dev/null || fail "no advice window at the screen's start"
xwin click "$idea" 300 218 || fail "could not click the advice window's close button"
xwin gone "$idea" 10 || fail "the advice window stayed open"
waiting_for="screen 2's sentence area"
e2e_shot_until "$out/over_screen.png" "$screen_picture" 530x150+248+141 100 79500

# ---- the last sentence through the number field ----
warning="[提示]课文进度无法记录啃过外的这句"
e2e_veer_number 24 "$warning"
xwin key y || fail "could not press Y"
xwin gone "$warning" 10 || fail "the warning stayed open"
waiting_for="the last sentence's placeholders"
changed_until "$out/over_last.png" 530x150+248+141 100

# ---- the sentence written, then the way on chosen with Enter ----
waiting_for="the last sentence written with real keys"
xwin click "$title" 400 400 || fail "could not click the input line"
first=1
for word in $last_sentence; do
  [ "$first" = 1 ] || xwin key space || fail "could not press space"
  first=0
  e2e_type_text "$word"
done
changed_until "$out/over_done.png" 300x18+248+172 50
waiting_for="the pass result window after the way on"
xwin key space || fail "could not press space"
xwin key Return || fail "could not press Enter"
# Its face: the part above the pass figures is the sheet's picture as it
# stands; the figures, the choices and the animation are drawn on the rest.
e2e_until "$over" "$out/over_window.png" differ "$sheet" 180x60+0+0 180x60+336+264 0 0 ||
  fail "the pass result window never showed its face (${measured:-?} pixels differ in its head)"
e2e_expect_size "the pass result window" 280 300 190 225
picture="$sheet"
e2e_expect_differ "the pass result window's face" 280x190+0+0 280x190+336+264 300 8000
# Its first choice, to start again at the first sentence, is lit.
n=$(e2e_differ "$scratch" "$shot" 10x10+147+103 "$shot" 10x10+147+129)
[[ "$n" =~ ^[0-9]+$ ]] && [ "$n" -ge 10 ] || fail "the two choices' radio marks look alike ($n pixels differ)"

# ---- Esc closes it; the screen stays ----
waiting_for="the pass result window to close after Esc"
xwin key Escape || fail "could not press Esc"
xwin gone "$over" 10 || fail "the pass result window stayed open after Esc"
[ -e "$folder/Temp/VeerSpot.tmp" ] || fail "Esc in the pass result window left screen 2"

# ---- the end ----
xwin key Escape || fail "could not press Esc"
e2e_program_exit
echo "over_test: passed (screenshots $out/over_last.png, $out/over_window.png)"
