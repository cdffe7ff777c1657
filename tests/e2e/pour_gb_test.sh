#!/usr/bin/env bash
# The real-window test of a UTF-8 text import that holds a character the
# program cannot keep: starts Qiv from a copy of its program folder under
# its own Xvfb display, opens screen 5 from the left menu, imports through
# menu row "置入文本" a text whose translation line is written in
# traditional characters and sees the refusal "[提示]句子文本格式有误";
# the same text with that line at another place gives a refusal that
# differs only in the line's number; then the same text in simplified
# characters imports and its translation is on the page. Ends the program
# with the frame's exit button.
#
#   pour_gb_test.sh PROGRAM_FOLDER XWIN_HELPER OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_tools_need pour_gb_test
program_folder=$1
xwin=$2
out=$3
title="Orvanta"
question="[提示]置入句子文本文件"
ask="[Lexamo]打开句子文本文件"
bad="[提示]句子文本格式有误"
waiting_for="the start"

[ -e "$program_folder/Qiv" ] || { echo "pour_gb_test: $program_folder/Qiv is missing (the program folder is built by ALL)"; exit 1; }

rm -f "$out"/pour_gb_*.png "$out"/pourgb_*.png "$out/pourgb.log"
e2e_program_prepare pourgb

fail() {
  e2e_fail_show pourgb "$1"
  exit 1
}
xwin() { e2e_bounded 40 "$xwin" "$@"; }

e2e_program_start pourgb || fail "could not start the program"
# "張喆體驗" (traditional) and "张哲体验" (simplified) in UTF-8; the
# traditional line is the 4th of the first text, the 2nd of the second.
traditional='\xe5\xbc\xb5\xe5\x96\x86\xe9\xab\x94\xe9\xa9\x97'
simplified='\xe5\xbc\xa0\xe5\x93\xb2\xe4\xbd\x93\xe9\xaa\x8c'
printf "A line only this test writes.\r\n\xe5\xa5\xbd\r\nWho wrote this test line?\r\n$traditional\r\n" >"$folder/tra4.txt"
printf "Who wrote this test line?\r\n$traditional\r\nA line only this test writes.\r\n\xe5\xa5\xbd\r\n" >"$folder/tra2.txt"
printf "A line only this test writes.\r\n\xe5\xa5\xbd\r\nWho wrote this test line?\r\n$simplified\r\n" >"$folder/simple.txt"

e2e_program_started
xwin close "[Orvanta]帮助" || fail "could not close the quick-start help"
xwin gone "[Orvanta]帮助" 10 || fail "the quick-start help stayed open"

# ---- screen 5 from the left menu ----
e2e_screen5_open

# Menu row 9, Yes to appending, the file typed into the open-file dialog.
pour() {
  waiting_for="the question after a click on \"置入文本\" for $1"
  xwin click "$title" 180 293 || fail "could not click menu row 9"
  xwin wait "$question" 20 >/dev/null || fail "no question \"$question\""
  e2e_key_on "$question" Return
  waiting_for="the open-file dialog for $1"
  xwin wait "$ask" 20 >/dev/null || fail "no open-file dialog"
  e2e_file_open "$ask" "$folder/$1"
}

# The refusal's box once painted: the same in its screenshots over 0.2 s.
refusal() {
  waiting_for="the refusal of $1"
  xwin wait "$bad" 20 >/dev/null || fail "no refusal \"$bad\" for $1"
  e2e_until "$bad" "$2" steady 100%x100%+0+0 200 || fail "the refusal of $1 never stood still"
  e2e_key_on "$bad" Return
  xwin gone "$bad" 10 || fail "the refusal stayed open"
}

e2e_shot_of "$xwin" "$title" "$out/pour_gb_before.png" || fail "no screenshot of the main window"
pour tra4.txt
refusal tra4.txt "$out/pour_gb_line4.png"
pour tra2.txt
refusal tra2.txt "$out/pour_gb_line2.png"
# The two texts are refused at their own line: the boxes differ, and only
# as much as one digit does.
n=$(e2e_differ "$scratch" "$out/pour_gb_line4.png" 100%x100%+0+0 "$out/pour_gb_line2.png" 100%x100%+0+0)
[[ "$n" =~ ^[0-9]+$ ]] && [ "$n" -ge 4 ] && [ "$n" -le 300 ] || fail "the refusals of line 4 and line 2 differ in $n pixels"
grep -aq "Who wrote this test line?" "$folder/Temp/KeepList.tmp" && fail "a refused text reached the page"

# ---- the simplified text imports, its translation on the page ----
pour simple.txt
waiting_for="the page with the imported sentences"
e2e_shot_until "$out/pour_gb_after.png" "$out/pour_gb_before.png" 456x300+312+117 200 1000000
e2e_poll 30 grep -aq "$(printf '\xd5\xc5\xd5\xdc\xcc\xe5\xd1\xe9')" "$folder/Temp/KeepList.tmp" || true
grep -aq "$(printf '\xd5\xc5\xd5\xdc\xcc\xe5\xd1\xe9')" "$folder/Temp/KeepList.tmp" || fail "the page holds no imported translation"

e2e_program_exit
echo "pour_gb_test: passed (screenshots $out/pour_gb_line4.png, $out/pour_gb_line2.png, $out/pour_gb_after.png)"
