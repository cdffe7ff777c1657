#!/usr/bin/env bash
# Ctrl+C and a kill's TERM to the real program during a study end it as its
# exit button does: for SIGINT, then SIGTERM, the program is started on a
# fresh copy of its folder, screen 2 opened (its working tables in "Temp"),
# and the signal sent to the program alone. It must end by its own close:
# the month's copy of the personal file, absent before, made in "User/Bak",
# the working files of "Temp" gone, status 0, no process of it left.
#
#   stop_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP162 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
source "$(dirname "$0")/veer_lib.sh"
e2e_arguments_take stop_test program_folder xwin screen_picture out -- "$@"
e2e_test_begin stop

month_copies() { find "$folder/User/Bak" -maxdepth 1 -type f -name 'U00_*.dat' 2>/dev/null | wc -l; }
working_files() { find "$folder/Temp" -maxdepth 1 -type f \( -name '*.tmp' -o -name 'zz*.txt' \) | wc -l; }

for signal in INT TERM; do
  # A fresh copy for each signal, with no month's copy yet.
  [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid=""; }
  find "$folder" -mindepth 1 -delete
  e2e_program_start stop || fail "could not start the program"
  e2e_program_started
  [ "$(month_copies)" -eq 0 ] || fail "the program folder holds a month's copy before the study"
  e2e_help_close
  e2e_veer_open "$out/stop_screen.png" "$screen_picture"
  [ "$(working_files)" -gt 0 ] || fail "screen 2 runs without working tables in Temp"

  waiting_for="the program's own end after SIG$signal"
  kill -s "$signal" "$program_pid"
  e2e_poll 30 e2e_program_ended || fail "the program still runs 30 s after SIG$signal"
  code=0
  wait "$program_pid" || code=$?
  program_pid=""
  [ "$code" -eq 0 ] || fail "the program ended with $code after SIG$signal"
  [ "$(month_copies)" -eq 1 ] || fail "the end after SIG$signal made no month's copy in User/Bak"
  [ "$(working_files)" -eq 0 ] || fail "the end after SIG$signal left working files in Temp: $(ls "$folder/Temp")"
  left=$(find /proc/[0-9]*/exe -maxdepth 0 -lname "$folder/*" 2>/dev/null || true)
  [ -z "$left" ] || fail "processes of the folder are left after SIG$signal: $left"
done
echo "stop_test: passed (SIGINT and SIGTERM during a study each ended the program by its own close, status 0)"
