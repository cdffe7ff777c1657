#!/usr/bin/env bash
# The real-window test of the sentence text import: starts Qiv from a copy
# of its program folder under its own Xvfb display, opens screen 5 from the
# left menu ("句库制作"), clicks the menu row "置入文本" as a person would,
# answers Yes to the question whether to append, types the path of a small
# text file into the open-file dialog, and sees the page move to the new
# sentence; ends the program with the frame's exit button.
#
#   pour_test.sh PROGRAM_FOLDER XWIN_HELPER OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take pour_test program_folder xwin out -- "$@"
question="[提示]置入句子文本文件"
ask="[Lexamo]打开句子文本文件"
e2e_test_begin pour

e2e_program_start pour || fail "could not start the program"
text="$folder/pour.txt"
printf 'Hello from a text file.\r\n\xc4\xe3\xba\xc3\r\nA second imported line.\r\n' >"$text"

e2e_program_started
e2e_help_close

# ---- screen 5 from the left menu ----
e2e_screen5_open
e2e_shot_steady "$out/pour_before.png" 456x300+312+117

# ---- the menu row, Yes, the file typed in the open-file dialog ----
waiting_for="the question after a click on \"置入文本\""
xwin click "$title" 180 293 || fail "could not click menu row 9"
xwin wait "$question" 20 >/dev/null || fail "no question \"$question\""
e2e_key_on "$question" Return
waiting_for="the open-file dialog"
e2e_shot_of "$xwin" "$ask" "$out/pour_ask.png" || fail "no open-file dialog"
e2e_file_open "$ask" "$text"

# ---- the page moved to the first imported sentence ----
waiting_for="the page with the imported sentences"
e2e_until "$title" "$out/pour_after.png" differ "$out/pour_before.png" 456x300+312+117 456x300+312+117 200 999999 ||
  fail "the page did not change after the import (${measured:-?} pixels)"
grep -aq "Hello from a text file." "$folder/Temp/KeepList.tmp" || fail "the page table holds no imported sentence"

e2e_program_exit
echo "pour_test: passed (screenshots $out/pour_before.png, $out/pour_ask.png, $out/pour_after.png)"
