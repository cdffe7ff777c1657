#!/usr/bin/env bash
# The real-window test of the knowledge-bank window: starts the program's
# test entry (qiv_e2e_open, which opens the window at (135, 91) when the
# test asks, since nothing in the program opens it) from a copy of the
# program folder under its own Xvfb display, checks the screenshot's face
# against bitmap 157 and the working tables, makes a bank with Ctrl+Insert
# and the entry dialog (Enter takes the proposed name), sees its row
# marked, closes the window with Esc (the working tables gone) and ends the
# program with the frame's exit button.
#
#   know_test.sh PROGRAM_FOLDER XWIN_HELPER OPENER BITMAP157 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take know_test program_folder xwin opener picture out -- "$@"
know_title="[Lexamo]句子知识库"
e2e_test_begin know
# Screenshots of the window until part differs from the picture's part by least to most pixels.
know_shot_until() {  # file, shot part, picture part, least, most
  e2e_shot_until "$1" "$picture" "$2" "$4" "$5" "$know_title" "$3"
}

# The program's folder with the test entry in the place of Qiv.
e2e_opener_start know

e2e_program_started
e2e_help_close

waiting_for="the knowledge-bank window"
touch "$folder/Temp/e2e_open.txt"
xwin wait "$know_title" 20 >/dev/null || fail "no knowledge-bank window"
know_shot_until "$out/know_open.png" 110x80+0+0 110x80+0+0 0 0
for table in KnowList.tmp KnowData.tmp; do
  [ -e "$folder/Temp/$table" ] || fail "the window runs without Temp/$table"
done

# ---- a new bank through the entry dialog ----
waiting_for="the entry dialog after Ctrl+Insert"
xwin key Control_L+Insert || fail "could not press Ctrl+Insert"
xwin wait "Dialog" 10 >/dev/null || fail "no entry dialog"
# Enter goes to the dialog once it has drawn itself.
e2e_shot_painted "$scratch/know_dialog.png" "Dialog" 4
e2e_key_on "Dialog" Return
xwin gone "Dialog" 10 || fail "the entry dialog stayed open"
waiting_for="the new bank's row"
e2e_poll 30 test -e "$folder/Know/VubAAA.zsk" || fail "no Know/VubAAA.zsk after the dialog"
# The new row (current, not marked) is drawn over the white list card.
know_shot_until "$out/know_bank.png" 370x17+130+9 370x17+130+9 200 6290

waiting_for="the window to close on Esc"
xwin key Escape || fail "could not press Esc"
xwin gone "$know_title" 10 || fail "Esc did not close the knowledge-bank window"
e2e_poll 10 test ! -e "$folder/Temp/KnowList.tmp" || true
[ ! -e "$folder/Temp/KnowList.tmp" ] && [ ! -e "$folder/Temp/KnowData.tmp" ] || fail "the working tables outlived the window"

e2e_program_exit
echo "know_test: passed (screenshots $out/know_open.png, $out/know_bank.png)"
