#!/usr/bin/env bash
# The real-window test of "删除句库" when the library to show next is gone:
# starts Qiv from a copy of its program folder under its own Xvfb display
# and opens screen 5 from the left menu on the chosen demo library. Another
# program removes the second demo library, the only other one; "删除句库"
# is clicked and its question answered 确定. The chosen library is deleted
# and one box, "[提示]句库已删除", says so and that, with no library left
# to show, the screen goes back to the home page; Enter closes it and the
# home page is back (against bitmap 130), no other box. The next key (F4)
# opens the About window and no box of the screen's look ("句库不见了").
# Ends the program with the frame's exit button.
#
#   keep_kill_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP130 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take keep_kill_test program_folder xwin home_picture out -- "$@"
e2e_test_begin keep_kill
question="[提示]文本和语音都将被删掉"
done_box="[提示]句库已删除"
gone_box="[提示]句库不见了"
about="关于软件"
home_checks=(size 800 800 600 600 differ "$home_picture" 520x110+110+25 520x110+110+25 0 0
  differ "$home_picture" 99x180+0+420 99x180+0+420 0 0)

e2e_program_start keep_kill || fail "could not start the program"
e2e_program_started
e2e_help_close
[ -e "$folder/Sentence/Daily01.vub" ] && [ -e "$folder/Sentence/Daily02.vub" ] || fail "the demo libraries are missing"
e2e_screen5_open
e2e_shot_steady "$out/keep_kill_screen.png" 456x300+312+117

# ---- the next library removed, then 删除句库 ----
rm "$folder/Sentence/Daily02.vub"
waiting_for="the question after a click on \"删除句库\""
xwin click "$title" 183 491 || fail "could not click menu row 18"
xwin wait "$question" 20 >/dev/null || fail "no question \"$question\""
e2e_key_on "$question" Return
xwin gone "$question" 10 || fail "the question stayed open"
waiting_for="the box \"$done_box\" after the delete"
e2e_bounded 30 "$xwin" wait "$done_box" 20 >/dev/null || fail "no box \"$done_box\" after the delete"
[ ! -e "$folder/Sentence/Daily01.vub" ] || fail "the chosen library is still there"
e2e_shot_of "$xwin" "$done_box" "$out/keep_kill_box.png" || fail "no screenshot of the box"
e2e_box_enter "$done_box"
waiting_for="the home page after the box"
e2e_until "$title" "$out/keep_kill_home.png" "${home_checks[@]}" ||
  fail "the window does not show the home page (the pixels that differ: $(echo $measured))"
xwin gone "$gone_box" 0 2>/dev/null || fail "the box \"$gone_box\" came after the delete"
[ ! -e "$folder/Temp/KeepList.tmp" ] || fail "the end of screen 5 left Temp/KeepList.tmp"

# ---- the next key: its own window, no box of the look ----
xwin key F4 || fail "could not press F4"
waiting_for="the About window after F4"
e2e_bounded 30 "$xwin" wait "$about" 20 >/dev/null || fail "F4 on the home page opened no About window"
xwin gone "$gone_box" 0 2>/dev/null || fail "the box \"$gone_box\" came at the next key"
xwin key Escape || fail "could not press Esc"
xwin gone "$about" 10 || fail "Esc did not close the About window"

e2e_program_exit
echo "keep_kill_test: passed (screenshots $out/keep_kill_box.png, $out/keep_kill_home.png)"
