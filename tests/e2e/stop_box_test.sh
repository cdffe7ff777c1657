#!/usr/bin/env bash
# A kill's TERM to the real program while a modal window of screen 5 waits
# on the test's display, once for each window: the question of "删除句子"
# ("真的要删除当前整条句子？", Yes/No, whose default is Yes), then the
# open-file window of "置入文本" with a text file's path typed into its name.
# The stop answers No and the window's cancel: nothing deleted or imported
# (every library's bytes as before the click), and the program ends by its
# own close: the month's copy made in "User/Bak", the working files of
# "Temp" gone, status 0, no process of the folder left.
#
#   stop_box_test.sh PROGRAM_FOLDER XWIN_HELPER OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take stop_box_test program_folder xwin out -- "$@"
e2e_test_begin stop_box
question="[提示]该句所有相关信息都将被删掉"
pour="[提示]置入句子文本文件"
ask="[Lexamo]打开句子文本文件"

month_copies() { find "$folder/User/Bak" -maxdepth 1 -type f -name 'U00_*.dat' 2>/dev/null | wc -l; }
working_files() { find "$folder/Temp" -maxdepth 1 -type f \( -name '*.tmp' -o -name 'zz*.txt' \) | wc -l; }
libraries() { find "$folder/Sentence" -type f -name '*.vub' -print0 | sort -z | xargs -0 md5sum; }

# The delete row's question open.
question_open() {
  waiting_for="the question after a click on \"删除句子\""
  xwin click "$title" 183 359 || fail "could not click menu row 12"
  xwin wait "$question" 20 >/dev/null || fail "no question \"$question\""
  e2e_shot_painted "$out/stop_box_question.png" "$question" 3
}

# The import row's open-file window, a text file's path in its name.
chooser_open() {
  local text="$folder/pour.txt"
  printf 'Hello from a text file.\r\n\xc4\xe3\xba\xc3\r\n' >"$text"
  waiting_for="the question after a click on \"置入文本\""
  xwin click "$title" 180 293 || fail "could not click menu row 9"
  xwin wait "$pour" 20 >/dev/null || fail "no question \"$pour\""
  e2e_key_on "$pour" Return
  waiting_for="the open-file window"
  xwin wait "$ask" 20 >/dev/null || fail "no open-file window \"$ask\""
  xwin click "$ask" 200 222 || fail "could not click the name field"
  e2e_key_repeat 8 BackSpace
  e2e_type_text "$text"
  e2e_shot_painted "$out/stop_box_chooser.png" "$ask" 3
}

for window in question chooser; do
  [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid=""; }
  find "$folder" -mindepth 1 -delete
  e2e_program_start stop_box || fail "could not start the program"
  e2e_program_started
  [ "$(month_copies)" -eq 0 ] || fail "the program folder holds a month's copy before the stop"
  e2e_help_close
  e2e_screen5_open
  e2e_shot_steady "$out/stop_box_screen.png" 456x300+312+117
  before=$(libraries)
  [ -n "$before" ] || fail "no library in $folder/Sentence"
  "${window}_open"

  waiting_for="the program's own end after SIGTERM with the $window open"
  kill -TERM "$program_pid"
  e2e_poll 30 e2e_program_ended || fail "the program still runs 30 s after SIGTERM with the $window open"
  code=0
  wait "$program_pid" || code=$?
  program_pid=""
  [ "$code" -eq 0 ] || fail "the program ended with $code after SIGTERM with the $window open"
  [ "$(libraries)" = "$before" ] || fail "a library changed after SIGTERM with the $window open"
  [ "$(month_copies)" -eq 1 ] || fail "the end after SIGTERM with the $window open made no month's copy"
  [ "$(working_files)" -eq 0 ] || fail "the end after SIGTERM with the $window open left working files in Temp"
  left=$(find /proc/[0-9]*/exe -maxdepth 0 -lname "$folder/*" 2>/dev/null || true)
  [ -z "$left" ] || fail "processes of the folder are left after SIGTERM with the $window open: $left"
done
echo "stop_box_test: passed (SIGTERM answered the delete question No and the open-file window its cancel; nothing changed, status 0)"
