#!/usr/bin/env bash
# The real-window test of the new-word difficulty window of screen 2: starts
# Qiv from a copy of its program folder under its own Xvfb display, opens
# the dictation screen from the left menu, closes the advice window, right
# clicks the first word of the demo sentence as a person would, checks the
# window that opens under the word against its face on bitmap 161, moves
# the difficulty with Right (OK turns on), closes it with its cancel
# button and ends the program with the frame's exit button.
#
#   yoke_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP162 BITMAP161 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take yoke_test program_folder xwin screen_picture sheet out -- "$@"
yoke="[逆向听写]生词难度调控"
e2e_test_begin yoke

# A number field of a word's record in the screen's word table (a table
# file: the records start at the 16-bit offset held at byte 8).
spot_field() {  # index, offset, width
  local table="$folder/Temp/VeerSpot.tmp" start
  start=$(od -An -tu2 -j8 -N2 "$table" | tr -d ' ')
  dd if="$table" bs=1 skip=$((start + $1 * 169 + $2)) count="$3" 2>/dev/null | tr -d ' '
}

# Screenshots of the new-word window until its face shows: a part of the
# picture that nothing covers (left of the slider's labels) equals the sheet.
yoke_shot() {
  e2e_until "$yoke" "$1" differ "$sheet" 10x10+2+116 10x10+4+462 0 0 ||
    fail "the new-word window never showed its face (${measured:-?} pixels differ in its corner)"
}

e2e_program_start yoke || fail "could not start the program"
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
e2e_shot_until "$out/yoke_screen.png" "$screen_picture" 530x150+248+141 100 79500
[ -e "$folder/Temp/VeerSpot.tmp" ] || fail "screen 2 runs without Temp/VeerSpot.tmp"

# ---- a right click on the middle of the first word ----
waiting_for="the new-word window after a right click on the first word"
from=$(spot_field 0 25 3)
to=$(spot_field 0 28 3)
[[ "$from" =~ ^[0-9]+$ && "$to" =~ ^[0-9]+$ && "$to" -gt "$from" ]] || fail "no place of the first word ($from to $to)"
xwin rclick "$title" $(((from + to - 1) / 2)) 151 || fail "could not right click the first word"
yoke_shot "$out/yoke_window.png"
# Its client area: the 256 by 156 window less the host's caption and frame.
e2e_expect_size "the new-word window" 240 256 110 156
# The face is the sheet's picture with the word, the slider and the
# labels drawn on it: much of it is the picture, not all of it.
picture="$sheet"
e2e_expect_differ "the new-word window's face" 240x110+0+0 240x110+2+346 200 8000
# The window opens under the word: its frame 15 pixels left of the word's
# start (the screenshot is of its client area, inside the frame), below
# the sentence area's top.
place() { e2e_bounded 10 xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}'; }
read -r main_x main_y <<<"$(place "$(xwin wait "$title" 5)")"
read -r yoke_x yoke_y <<<"$(place "$(xwin wait "$yoke" 5)")"
dx=$((yoke_x - main_x - (from - 15)))
[ "$dx" -ge 0 ] && [ "$dx" -le 8 ] || fail "the new-word window opened at x $((yoke_x - main_x)), the word starts at $from"
[ $((yoke_y - main_y)) -gt 141 ] || fail "the new-word window opened at y $((yoke_y - main_y)), above the sentence"

# ---- Right moves the difficulty: the slider and OK change ----
waiting_for="the new-word window after Right"
cp "$out/yoke_window.png" "$scratch/yoke_before.png"
xwin key Right || fail "could not press Right"
e2e_until "$yoke" "$out/yoke_moved.png" differ "$scratch/yoke_before.png" 240x110+0+0 240x110+0+0 20 999999 ||
  fail "Right changed nothing in the new-word window (${measured:-?} pixels differ)"

# ---- cancel closes it; the screen stays ----
waiting_for="the new-word window to close after its cancel button"
xwin click "$yoke" 200 90 || fail "could not click the cancel button"
xwin gone "$yoke" 10 || fail "the new-word window stayed open after cancel"
[ -e "$folder/Temp/VeerSpot.tmp" ] || fail "cancel left screen 2"

# ---- the end ----
xwin key Escape || fail "could not press Esc"
e2e_program_exit
echo "yoke_test: passed (screenshots $out/yoke_window.png, $out/yoke_moved.png)"
