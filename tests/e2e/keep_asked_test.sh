#!/usr/bin/env bash
# The real-window test of a library cut under screen 5's own questions:
# starts Qiv from a copy of its program folder under its own Xvfb display,
# opens screen 5 from the left menu, and clicks a menu row that asks first;
# while its question's box is up another program cuts the chosen library to
# half. Once, "删除句子" ("真的要删除当前整条句子？", answered 是); once,
# "置入文本" (whether to append, answered 是, then a text file's path typed
# into its open-file window). The answer stores nothing: the box
# "[提示]句库已损坏" (one the program opens by itself, which takes no key
# for 500 ms: Enter is pressed until it goes) and no damage box of the
# screen's own, the home page back (against bitmap 130), the library's
# bytes as cut and the learner's file as before. Each row on a fresh
# folder, ended by the frame's exit button.
#
#   keep_asked_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP130 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take keep_asked_test program_folder xwin home_picture out -- "$@"
e2e_test_begin keep_asked
look="[提示]句库已损坏"
ask="[Lexamo]打开句子文本文件"
home_checks=(size 800 800 600 600 differ "$home_picture" 520x110+110+25 520x110+110+25 0 0
  differ "$home_picture" 99x180+0+420 99x180+0+420 0 0)
sums() { cat "$folder/Sentence/Daily01.vub" "$folder"/User/*.dat | md5sum; }
cut_half() { truncate -s $(($(stat -c %s "$1") / 2)) "$1"; }

# The row's menu point and its question's title.
declare -A row_point=([dele]="183 359" [pour]="180 293")
declare -A row_question=([dele]="[提示]该句所有相关信息都将被删掉" [pour]="[提示]置入句子文本文件")

# 置入文本 goes on after 是 to its open-file window: the text typed in.
pour_window() {
  local text="$folder/pour.txt"
  printf 'Never stored.\r\n' >"$text"
  waiting_for="the open-file window after 是"
  xwin wait "$ask" 20 >/dev/null || fail "no open-file window \"$ask\""
  e2e_file_open "$ask" "$text"
}

for row in dele pour; do
  [ -z "$program_pid" ] || fail "the program of the last row still runs"
  [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid=""; }
  find "$folder" -mindepth 1 -delete
  e2e_program_start keep_asked || fail "could not start the program"
  e2e_program_started
  e2e_help_close
  e2e_screen5_open
  e2e_shot_steady "$out/keep_asked_screen.png" 456x300+312+117

  question=${row_question[$row]}
  waiting_for="the question \"$question\""
  # shellcheck disable=SC2086
  xwin click "$title" ${row_point[$row]} || fail "could not click the menu row of $row"
  xwin wait "$question" 20 >/dev/null || fail "no question \"$question\""
  cut_half "$folder/Sentence/Daily01.vub"
  before=$(sums)
  e2e_key_on "$question" Return
  xwin gone "$question" 10 || fail "the question stayed open"
  [ "$row" != pour ] || pour_window

  waiting_for="the box \"$look\" after the answer of $row"
  e2e_bounded 30 "$xwin" wait "$look" 20 >/dev/null || fail "no box \"$look\" after the answer of $row"
  for said in "[提示]文件已损坏" "[Lexamo]提示信息"; do
    xwin gone "$said" 0 2>/dev/null || fail "the screen's own box \"$said\" came too"
  done
  e2e_box_enter "$look"
  waiting_for="the home page after the box"
  e2e_until "$title" "$out/keep_asked_home.png" "${home_checks[@]}" ||
    fail "the window does not show the home page after $row (the pixels that differ: $(echo $measured))"
  [ "$(sums)" = "$before" ] || fail "$row wrote the cut library or the learner's file"
  e2e_program_exit
done
echo "keep_asked_test: passed (删除句子 and 置入文本 with the library cut under their question: one box, nothing stored)"
