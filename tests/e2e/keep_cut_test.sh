#!/usr/bin/env bash
# The real-window test of cut libraries on screen 5: starts Qiv from a copy
# of its program folder under its own Xvfb display and opens screen 5 from
# the left menu on the chosen library, its totals line showing figures.
# The second demo library, cut to half as another program would cut it, is
# opened from the picker: the totals line holds the pixels of the empty
# line (those of bitmap 155, the screen's background, which the line is
# drawn over), "清理语音" says the damage ("[提示]文件已损坏") and is
# refused with "请先“选定课程”。", the screen staying, and "删除句库",
# which the damage box advises, deletes the file. Then the chosen library is cut to
# half under the screen: the next click on "清理语音" ends the screen's run
# with the box "[提示]句库已损坏" (one the program opens by itself, which
# takes no key for 500 ms: Enter is pressed until it goes) and the home
# page is back (against bitmap 130). Neither the chosen library nor the
# learner's file is written. Ends the program with the frame's exit button.
#
#   keep_cut_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP155 BITMAP130 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take keep_cut_test program_folder xwin screen_picture home_picture out -- "$@"
e2e_test_begin keep_cut
chosen="$folder/Sentence/Daily01.vub"
other="$folder/Sentence/Daily02.vub"
# The totals line: the volume, then the category, lesson and counts.
totals=(23x14+290+491 436x16+318+491)

e2e_program_start keep_cut || fail "could not start the program"
e2e_program_started
e2e_help_close
[ -e "$chosen" ] && [ -e "$other" ] || fail "the demo libraries are missing"

# A box seen, then answered with Enter.
box() {
  waiting_for="the box \"$1\" after $2"
  xwin wait "$1" 20 >/dev/null || fail "no box \"$1\" after $2"
  e2e_box_enter "$1"
}
# The totals line against the background's: figures drawn over it differ
# by at least LEAST pixels, an empty line by none.
totals_until() {  # file least most
  e2e_until "$title" "$1" differ "$screen_picture" "${totals[0]}" "${totals[0]}" "$2" "$3" \
    differ "$screen_picture" "${totals[1]}" "${totals[1]}" "$2" "$3"
}
cut_half() { truncate -s $(($(stat -c %s "$1") / 2)) "$1"; }
sums() { cat "$chosen" "$folder"/User/*.dat | md5sum; }

# ---- screen 5 on the chosen library: the totals line's figures ----
e2e_screen5_open
waiting_for="the totals line of the chosen library"
totals_until "$out/keep_cut_whole.png" 30 999999 ||
  fail "the totals line shows no figures (${measured:-?} pixels differ from the background)"

# ---- the second library cut, then opened from the picker ----
cut_half "$other"
xwin click "$title" 753 49 || fail "could not click the picker's button"
xwin click "$title" 505 85 || fail "could not click the picker's second row"
box "[提示]更换当前句库文件" "a click on the second row"
waiting_for="the totals line of the cut library"
totals_until "$out/keep_cut_opened.png" 0 0 ||
  fail "the totals line is not the empty line's (${measured:-?} pixels differ from the background)"
before=$(sums)
xwin click "$title" 183 469 || fail "could not click menu row 17"
box "[提示]文件已损坏" "a click on \"清理语音\""
box "[Lexamo]提示信息" "the damage"
[ -e "$folder/Temp/KeepList.tmp" ] || fail "the refused action ended screen 5"

# ---- 删除句库 deletes it ----
xwin click "$title" 183 491 || fail "could not click menu row 18"
box "[提示]文本和语音都将被删掉" "a click on \"删除句库\""
waiting_for="the cut library deleted"
e2e_poll 20 test ! -e "$other" || fail "the cut library is still there"
[ "$(sums)" = "$before" ] || fail "the deletion wrote the chosen library or the learner's file"

# ---- the chosen library cut under the screen: the run ends ----
cut_half "$chosen"
before=$(sums)
xwin click "$title" 183 469 || fail "could not click menu row 17"
box "[提示]句库已损坏" "the first click on \"清理语音\" after the cut"
waiting_for="the home page after the box"
e2e_until "$title" "$out/keep_cut_home.png" size 800 800 600 600 \
  differ "$home_picture" 520x110+110+25 520x110+110+25 0 0 differ "$home_picture" 99x180+0+420 99x180+0+420 0 0 ||
  fail "the window does not show the home page (the pixels that differ: $(echo $measured))"
e2e_poll 20 test ! -e "$folder/Temp/KeepList.tmp" || fail "the end of screen 5's run left Temp/KeepList.tmp"
[ "$(sums)" = "$before" ] || fail "the library or the learner's file was written"

e2e_program_exit
echo "keep_cut_test: passed (screenshots $out/keep_cut_opened.png, $out/keep_cut_home.png)"
