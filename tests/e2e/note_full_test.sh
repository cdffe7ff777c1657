#!/usr/bin/env bash
# The real-window test of a note saved on a full disk: starts Qiv from a
# copy of its program folder under its own Xvfb display, opens screen 3
# from the left menu once "Sentence" is on a small tmpfs filled to its
# last block, opens the note editor with its button, types a note with
# real keys and presses save: one message box says that the note was not
# saved, the editor stays open, its close asks before the text is dropped,
# and every library keeps its bytes. Mounting needs root; without it the
# test is skipped (77).
#
#   note_full_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP150 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_tools_need note_full_test
program_folder=$1
xwin=$2
screen_picture=$3
out=$4
title="Orvanta"
note="[Lexamo]写第1句的笔记"
failed="[提示]笔记没有保存"
asked="[提示]内容没有保存"
waiting_for="the start"

for file in "$program_folder/Qiv" "$screen_picture"; do
  [ -e "$file" ] || { echo "note_full_test: $file is missing (the program folder is built by ALL)"; exit 1; }
done

rm -f "$out"/note_full_*.png "$out/note_full.log"
e2e_program_prepare note_full

fail() {
  e2e_fail_show note_full "$1"
  exit 1
}
xwin() { e2e_bounded 40 "$xwin" "$@"; }

e2e_program_start note_full || fail "could not start the program"
e2e_program_started
xwin close "[Orvanta]帮助" || fail "could not close the quick-start help"
xwin gone "[Orvanta]帮助" 10 || fail "the quick-start help stayed open"

# ---- "Sentence" on a full disk, before screen 3 takes its library ----
waiting_for="the small disk"
sentence="$folder/Sentence"
if ! e2e_small_disk_fill "$sentence"; then
  echo "note_full_test: skipped (mounting a tmpfs is not permitted here)"
  exit 77
fi

# ---- screen 3 and the note editor with a typed note ----
e2e_note_typed note_full

# ---- the save: one message, the editor kept ----
(cd "$sentence" && md5sum -- *) >"$scratch/before.md5"
waiting_for="the message of the failed save"
xwin click "$note" 470 34 || fail "could not click the save button"
xwin wait "$failed" 10 >/dev/null || fail "no message box \"$failed\" after the save on a full disk"
e2e_shot_of "$xwin" "$failed" "$out/note_full_message.png" || fail "no screenshot of the message"
e2e_key_on "$failed" Return
xwin gone "$failed" 10 || fail "the message box stayed open"
# A second message would come at once: a bounded wait, not a sleep.
if e2e_bounded 10 "$xwin" wait "$failed" 2 >/dev/null 2>&1; then fail "a second message box \"$failed\""; fi
xwin wait "$note" 5 >/dev/null || fail "the note editor closed after the failed save"
(cd "$sentence" && md5sum -c --quiet "$scratch/before.md5") || fail "a library changed on the full disk"

# ---- its close asks before the text is dropped ----
waiting_for="the question before the unsaved note is dropped"
xwin click "$note" 470 104 || fail "could not click the close button"
xwin wait "$asked" 10 >/dev/null || fail "no question \"$asked\" at the close"
e2e_key_on "$asked" Return
xwin gone "$note" 10 || fail "the note editor stayed open after the answer yes"
(cd "$sentence" && md5sum -c --quiet "$scratch/before.md5") || fail "a library changed on the full disk"

# The small disk stays under the program until it ended: its end is the
# clean-up's (an unmount under the running screen is a library replaced).
e2e_program_exit
echo "note_full_test: passed (screenshot $out/note_full_message.png)"
