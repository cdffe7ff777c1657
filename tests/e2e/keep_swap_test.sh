#!/usr/bin/env bash
# The real-window test of a library replaced under screen 5, reached by its
# page's scroll bar: starts Qiv from a copy of its program folder under its
# own Xvfb display and opens screen 5 from the left menu. Another program
# puts the second demo library in the chosen one's place (a copy renamed
# over it); a click on the scroll bar's lower arrow then ends the run with
# the box "[提示]句库已被替换", the learner's file as it was before the
# click (the page's top not stored) and no library written. Enter closes
# the box and the home page is back (against bitmap 130); the exit button
# ends the program with 0.
#
#   keep_swap_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP130 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take keep_swap_test program_folder xwin home_picture out -- "$@"
e2e_test_begin keep_swap
box="[提示]句库已被替换"
chosen=Daily01.vub
other=Daily02.vub
home_checks=(size 800 800 600 600 differ "$home_picture" 520x110+110+25 520x110+110+25 0 0
  differ "$home_picture" 99x180+0+420 99x180+0+420 0 0)
sums() { cat "$folder"/User/*.dat "$folder"/Sentence/*.vub | md5sum; }

e2e_program_start keep_swap || fail "could not start the program"
e2e_program_started
e2e_help_close
[ -e "$folder/Sentence/$chosen" ] && [ -e "$folder/Sentence/$other" ] || fail "the demo libraries are missing"

# ---- screen 5, its page drawn ----
e2e_screen5_open
waiting_for="screen 5's page"
e2e_shot_steady "$out/keep_swap_screen.png" 600x370+180+110

# ---- the library replaced, then the scroll bar clicked ----
cp "$folder/Sentence/$other" "$folder/Sentence/swap.tmp" || fail "could not copy $other"
mv -f "$folder/Sentence/swap.tmp" "$folder/Sentence/$chosen" || fail "could not put $other in place"
before=$(sums)
waiting_for="the box \"$box\" after a click on the page's scroll bar"
xwin click "$title" 789 477 || fail "could not click the scroll bar's lower arrow"
e2e_bounded 30 "$xwin" wait "$box" 20 >/dev/null || fail "no box \"$box\" after the click on the scroll bar"
[ "$(sums)" = "$before" ] || fail "the scroll bar's move after the replacement wrote the learner's file or a library"
e2e_shot_of "$xwin" "$box" "$out/keep_swap_box.png" || fail "no screenshot of the box"

# ---- Enter closes it: the home page ----
e2e_box_enter "$box"
waiting_for="the home page after the box"
e2e_until "$title" "$out/keep_swap_home.png" "${home_checks[@]}" ||
  fail "the window does not show the home page (the pixels that differ: $(echo $measured))"
[ ! -e "$folder/Temp/KeepList.tmp" ] || fail "the end of screen 5's run left Temp/KeepList.tmp"

# ---- the end ----
e2e_program_exit
echo "keep_swap_test: passed (screenshots $out/keep_swap_box.png, $out/keep_swap_home.png)"
