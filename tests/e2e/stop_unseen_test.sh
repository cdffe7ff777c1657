#!/usr/bin/env bash
# Ctrl+C where nobody sees the display: the real program runs on the test's
# own Xvfb as the launcher runs it on an X server of its own
# (QIV_HEADLESS_SERVER=1), in a process group of its own as a terminal
# starts it, with "User/Bak" a plain file so that the month's copy its close
# makes fails. SIGINT to the process group: the close's box
# "[提示]本月备份没有做成" is answered at once, never waited on, and its title
# and text come out on standard error; the program ends by its own close
# (the working files of screen 5 in "Temp" gone), status 0, no process of the group or
# the folder left, no window of the box ever on the display.
#
#   stop_unseen_test.sh PROGRAM_FOLDER XWIN_HELPER OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take stop_unseen_test program_folder xwin out -- "$@"
e2e_test_begin stop_unseen
month="[提示]本月备份没有做成"

waiting_for="the copy of the program folder"
e2e_bounded 60 cp -a "$program_folder/." "$folder/" || fail "could not copy the program folder"
rm -rf "$folder/User/Bak"
echo "not a folder" >"$folder/User/Bak"
waiting_for="Xvfb"
e2e_display_start "$out/stop_unseen_xvfb.log" || fail "no display"
# Standard error is the program's output the failure shows; setsid makes
# the program the leader of a group of its own (the script's background
# child leads none, so setsid needs no fork and $! is the program).
QIV_HEADLESS_SERVER=1 SDL_AUDIODRIVER=dummy setsid "$folder/Qiv" >"$scratch/stdout" 2>"$out/stop_unseen.log" &
program_pid=$!
e2e_program_started
[ "$(ps -o pgid= -p "$program_pid" | tr -d ' ')" = "$program_pid" ] || fail "the program leads no process group"
e2e_help_close
# Screen 5 open, its working tables in Temp.
e2e_screen5_open
e2e_shot_steady "$out/stop_unseen_screen.png" 456x300+312+117
working_files() { find "$folder/Temp" -maxdepth 1 -type f \( -name '*.tmp' -o -name 'zz*.txt' \) | wc -l; }

waiting_for="the program's own end after SIGINT to its process group"
kill -INT -- "-$program_pid"
# The box the close opens must never show: looked for until the end.
seen=""
ended_unseen() {
  if e2e_bounded 5 "$xwin" wait "$month" 0 >/dev/null 2>&1; then seen=yes; fi
  e2e_program_ended
}
e2e_poll 30 ended_unseen || fail "the program still runs 30 s after SIGINT"
code=0
wait "$program_pid" || code=$?
pgid=$program_pid
program_pid=""
[ "$code" -eq 0 ] || fail "the program ended with $code after SIGINT"
[ -z "$seen" ] || fail "the box \"$month\" showed on the display"
for line in "Qiv: box \"$month\"" \
  "Qiv:   这个月的个人文件备份（\\User\\Bak 中）没有做成：磁盘空间不够，或个人文件有问题。下次退出时会再试。" \
  "Qiv:   answered 确定: the program was asked to stop."; do
  grep -qF -- "$line" "$out/stop_unseen.log" || fail "standard error lacks the line: $line"
done
[ -f "$folder/User/Bak" ] || fail "User/Bak is no longer the plain file it was"
[ "$(working_files)" -eq 0 ] || fail "the end after SIGINT left working files in Temp: $(ls "$folder/Temp")"
group=$(pgrep -g "$pgid" || true)
[ -z "$group" ] || fail "processes of the program's group are left: $group"
left=$(find /proc/[0-9]*/exe -maxdepth 0 -lname "$folder/*" 2>/dev/null || true)
[ -z "$left" ] || fail "processes of the folder are left: $left"
echo "stop_unseen_test: passed (the close's box answered at once and written to standard error, status 0)"
