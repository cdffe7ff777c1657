#!/usr/bin/env bash
# The real-window test of a personal file that stops being writable in the
# middle of a session: Qiv starts from a copy of its program folder under
# its own Xvfb display, the learner opens screen 2 ("逆向听写") and starts
# the dictation; then "User/" turns read-only (a read-only bind mount over
# it), or, in the second run, the small file system that holds "User/" is
# filled to its last block. The learner writes two words ("Good morning."):
# after the first, one message box says that the study record is not being
# saved, and the space typed right after the word leaves it open (a box the
# program opens by itself takes no key for its first half second while the
# learner types; the box is looked at once the program's stage log shows
# that it has handled the space); the second is not said again, and the
# program still ends with its exit button once the exit has said that the
# month's copy could not be made (a second box of the study record would
# stand in the way). Mounting needs root, as the tests are run.
#
#   store_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP162 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_tools_need store_test
program_folder=$1
xwin=$2
screen_picture=$3
out=$4
title="Orvanta"
box="[提示]学习记录没有保存"
month="[提示]本月备份没有做成"
waiting_for="the start"

for file in "$program_folder/Qiv" "$screen_picture"; do
  [ -e "$file" ] || { echo "store_test: $file is missing (the program folder is built by ALL)"; exit 1; }
done
# Mounting needs root: an ordinary user's run says the test skipped (CTest's skip code).
[ "$(id -u)" -eq 0 ] || { echo "store_test: skipped: mounting a read-only or full User/ needs root"; exit 77; }

xwin() { e2e_bounded 40 "$xwin" "$@"; }
# The program's stage log (QIV_STAGE_LOG): each key event it takes and each
# present, in ms of the monotonic clock. It has handled the space once it
# has presented after taking the space's release: input is handled before
# any paint or timer step.
space_handled() {
  awk '$1 == "key" && $2 == 0 && $3 == 32 { taken = $7 }
    $1 == "present" && taken != "" && $2 > taken { handled = 1 }
    END { exit !handled }' "$stages"
}
type_word() {
  local c
  for c in $(echo "$1" | grep -o .); do xwin key "$c" || fail "could not press $c"; done
}

# One session: how = "readonly" or "full".
store_run() {
  local how=$1 name="store_$1"
  rm -f "$out/$name"*.png "$out/$name.log"
  e2e_program_prepare "$name"
  fail() {
    e2e_fail_show "$name" "$1"
    exit 1
  }
  if [ "$how" = full ]; then
    # User/ on a file system of its own, with room for the session at first.
    mkdir -p "$folder/User"
    mount -t tmpfs -o size=40m tmpfs "$folder/User" || fail "could not mount a small file system on User/"
    e2e_cleanup_add 'umount -l "$folder/User" 2>/dev/null'
  fi
  stages="$scratch/stages.log"
  export QIV_STAGE_LOG="$stages"
  e2e_program_start "$name" || fail "could not start the program"
  e2e_program_started
  xwin close "[Orvanta]帮助" || fail "could not close the quick-start help"
  xwin gone "[Orvanta]帮助" 10 || fail "the quick-start help stayed open"

  # ---- screen 2, its advice window closed, the dictation started ----
  waiting_for="screen 2 after a click on \"逆向听写\""
  xwin click "$title" 50 262 || fail "could not click the left menu"
  local idea="“逆向听写”学习方法的建议"
  e2e_shot_of "$xwin" "$idea" "$out/${name}_idea.png" || fail "no advice window at the screen's start"
  xwin click "$idea" 300 218 || fail "could not click the advice window's close button"
  xwin gone "$idea" 10 || fail "the advice window stayed open"
  e2e_shot_until "$out/${name}_screen.png" "$screen_picture" 80x26+598+38 0 0
  # The click on the input line starts the dictation once the sentence
  # area is drawn; the button below it turns from Start to Pause.
  waiting_for="screen 2's sentence area"
  e2e_shot_until "$out/${name}_screen.png" "$screen_picture" 530x150+248+141 100 79500
  local button=57x26+647+535
  e2e_shot_steady "$out/${name}_stopped.png" "$button"
  waiting_for="the dictation after a click on the input line"
  xwin click "$title" 400 400 || fail "could not click the input line"
  e2e_shot_until "$out/${name}_running.png" "$out/${name}_stopped.png" "$button" 100 1482

  # ---- the personal file stops being writable ----
  if [ "$how" = readonly ]; then
    mount --bind "$folder/User" "$folder/User" || fail "could not bind User/ over itself"
    e2e_cleanup_add 'umount -l "$folder/User" 2>/dev/null'
    mount -o remount,ro,bind "$folder/User" || fail "could not make User/ read-only"
    touch "$folder/User/probe" 2>/dev/null && fail "User/ is still writable"
  else
    dd if=/dev/zero of="$folder/User/zzfill" bs=4096 2>/dev/null || true
    dd if=/dev/zero of="$folder/User/zzlast" bs=1 2>/dev/null || true
    [ "$(df --output=avail "$folder/User" | tail -1 | tr -d ' ')" -eq 0 ] || fail "User/ still has room"
  fi

  # ---- the first word and its space, typed at typing speed (by one
  # process, 50 ms between key events, however slow the machine starts
  # processes): one box says the study is not saved, and the space typed
  # right after the word does not answer it unread ----
  waiting_for="the message that the study record is not saved"
  xwin keys 50 +g -g +o -o +o -o +d -d +space -space || fail "could not type the first word"
  e2e_bounded 40 "$xwin" wait "$box" 30 >/dev/null || fail "no message box \"$box\""
  waiting_for="the program to handle the space"
  e2e_poll 20 space_handled || fail "the program never drew after taking the space (its stage log: $stages)"
  waiting_for="the message box after the space was handled"
  e2e_bounded 10 "$xwin" wait "$box" 1 >/dev/null || fail "the space typed after the word answered the message box"
  e2e_shot_of "$xwin" "$box" "$out/${name}_box.png" || fail "no screenshot of the message box"
  # Enter answers the box once its time for typing is over: pressed again
  # until the box goes.
  e2e_box_enter "$box"
  # ---- the second word fails too, and is not said again: a second box
  # would keep the exit button below from ending the program; the space
  # the box dropped is typed again ----
  waiting_for="the second word"
  xwin key space || fail "could not press space"
  type_word morning

  # ---- the end: the session's stores fail again and are not said again;
  # the month's copy cannot be made either, which the exit says ----
  xwin key Escape || fail "could not press Esc"
  waiting_for="the message that the month's copy was not made"
  xwin click "$title" 49 564 || fail "could not click the exit button"
  e2e_bounded 40 "$xwin" wait "$month" 20 >/dev/null || fail "no message box \"$month\""
  xwin key Return || fail "could not press Enter on the message box"
  waiting_for="the program to end"
  e2e_poll 20 e2e_program_ended || fail "the program did not end (a second box?)"
  local code=0
  wait "$program_pid" || code=$?
  program_pid=""
  [ "$code" -eq 0 ] || fail "the program ended with $code"
  e2e_cleanup_run
  echo "store_test: $how passed (message box $out/${name}_box.png)"
}

store_run readonly
store_run full
