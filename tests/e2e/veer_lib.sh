# Shared by the real-window tests of screen 2 (sourced after xvfb_lib.sh,
# with the test's xwin and fail).
#
#   e2e_veer_open FILE PICTURE    screen 2 from the left menu, the advice window that opens
#                                 closed, until its sentence area is drawn (FILE the screenshot,
#                                 against PICTURE, bitmap 162)
#   e2e_veer_number NUMBER BOX    NUMBER typed into the sentence-number field and ended with
#                                 Enter, until the box titled BOX shows and holds the keyboard

e2e_veer_open() {
  local idea="“逆向听写”学习方法的建议"
  waiting_for="screen 2 after a click on \"逆向听写\""
  xwin click "$title" 50 262 || fail "could not click the left menu"
  xwin wait "$idea" 20 >/dev/null || fail "no advice window at the screen's start"
  xwin click "$idea" 300 218 || fail "could not click the advice window's close button"
  xwin gone "$idea" 10 || fail "the advice window stayed open"
  waiting_for="screen 2's sentence area"
  e2e_shot_until "$1" "$2" 530x150+248+141 100 79500
}

e2e_veer_number() {
  waiting_for="the box \"$2\" after $1 and Enter in the sentence-number field"
  xwin click "$title" 305 101 || fail "could not click the sentence-number field"
  e2e_type_text "$1"
  xwin key Return || fail "could not press Enter"
  xwin wait "$2" 20 >/dev/null || fail "no box \"$2\" after $1 in the sentence-number field"
  xwin focus "$2" 30 || fail "the box \"$2\" never took the keyboard"
}
