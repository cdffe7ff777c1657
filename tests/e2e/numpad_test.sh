#!/usr/bin/env bash
# The real-window test of the number pad: starts Qiv from a copy of its
# program folder under its own Xvfb display, opens the dictation screen
# from the left menu and jumps through its sentence-number field with real
# keys. With Num Lock on, the pad's 2, 4 and Enter jump to sentence 24 as
# the digit row's keys do; with Num Lock off, its 7 and its point are Home
# and Delete, as the keys of their own: each jump's field is checked
# against the one the ordinary keys made. Every jump past the first
# sentence asks first (no sentence is written yet) and is answered with Y.
#
#   numpad_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP162 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
source "$(dirname "$0")/veer_lib.sh"
e2e_arguments_take numpad_test program_folder xwin screen_picture out -- "$@"
e2e_test_begin numpad
field=36x17+286+94
warning="[提示]课文进度无法记录啃过外的这句"

# The field opened with a click, the keys pressed one by one; a jump past
# the first sentence asks, and Y goes.
jump() {  # KEYSYM...
  waiting_for="the keys $* in the sentence-number field"
  xwin click "$title" 305 101 || fail "could not click the sentence-number field"
  local key
  for key in "$@"; do xwin key "$key" || fail "could not press $key"; done
}
jump_answered() {  # KEYSYM...
  jump "$@"
  xwin wait "$warning" 20 >/dev/null || fail "no warning before the jump after $*"
  xwin key y || fail "could not press Y"
  xwin gone "$warning" 10 || fail "the warning stayed open"
}
# Screenshots until the field differs from the one in PICTURE; the shot is
# kept as FILE, a picture of the field as the jump left it.
field_changed() {  # FILE PICTURE
  e2e_shot_until "$1" "$2" "$field" 1 612
}

e2e_program_start numpad || fail "could not start the program"
e2e_program_started
e2e_help_close

# ---- screen 2 from the left menu; the advice window that opens is closed ----
e2e_veer_open "$out/numpad_first.png" "$screen_picture"

# ---- Num Lock on: the pad's digits and Enter as the digit row's ----
jump_answered 2 4 Return
field_changed "$out/numpad_row24.png" "$out/numpad_first.png"
jump 1 Return
e2e_shot_until "$out/numpad_back.png" "$out/numpad_first.png" "$field" 0 0
xwin key Num_Lock || fail "could not press Num Lock"
jump_answered KP_2 KP_4 KP_Enter
e2e_shot_until "$out/numpad_pad24.png" "$out/numpad_row24.png" "$field" 0 0

# ---- Num Lock off: the pad's 7 and point as Home and Delete ----
xwin key Num_Lock || fail "could not press Num Lock"
jump_answered Home Delete Return
field_changed "$out/numpad_row4.png" "$out/numpad_row24.png"
jump_answered 2 4 Return
e2e_shot_until "$out/numpad_again24.png" "$out/numpad_row24.png" "$field" 0 0
jump_answered KP_7 KP_Decimal KP_Enter
e2e_shot_until "$out/numpad_pad4.png" "$out/numpad_row4.png" "$field" 0 0

# ---- the end ----
xwin key Escape || fail "could not press Esc"
e2e_program_exit
echo "numpad_test: passed (screenshots $out/numpad_pad24.png, $out/numpad_pad4.png)"
