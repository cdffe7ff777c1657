#!/usr/bin/env bash
# The real-window test of the card-box import on a full disk: starts Qiv
# from a copy of its program folder under its own Xvfb display, writes a
# card box of three cards with the test's card-box writer, opens screen 5
# from the left menu once "Sentence" is on a small tmpfs filled to its
# last block, clicks the menu row "卡片盒导入" as a person would and types the
# box's folder into the entry dialog: one message box says that the new
# library could not be stored, naming it and the full disk, no count of
# cards converted comes, no library is left and every library keeps its
# bytes. Mounting needs root; without it the test is skipped (77).
#
#   deck_full_test.sh PROGRAM_FOLDER XWIN_HELPER DECK_WRITER OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take deck_full_test program_folder xwin deck out -- "$@"
entry="Dialog"
failed="[提示]卡片盒导入失败"
counted="[提示]卡片盒导入"
e2e_test_begin deck_full

e2e_program_start deck_full || fail "could not start the program"
box="$folder/box"
"$deck" "$box" 3 || fail "could not write the card box"

e2e_program_started
e2e_help_close

# ---- "Sentence" on a full disk, before screen 5 takes its library ----
waiting_for="the small disk"
sentence="$folder/Sentence"
if ! e2e_small_disk_fill "$sentence"; then
  echo "deck_full_test: skipped (mounting a tmpfs is not permitted here)"
  exit 77
fi
(cd "$sentence" && md5sum -- *) >"$scratch/before.md5"
ls "$sentence" >"$scratch/before.list"
e2e_screen5_open

# ---- the menu row, the box's folder typed into the entry dialog ----
waiting_for="the entry dialog after a click on \"卡片盒导入\""
xwin click "$title" 180 425 || fail "could not click menu row 15"
xwin wait "$entry" 20 >/dev/null || fail "no entry dialog \"$entry\""
e2e_shot_painted "$out/deck_full_entry.png" "$entry" 8
e2e_key_repeat 60 BackSpace
e2e_type_text "$box"
xwin key Return || fail "could not press Enter"
xwin gone "$entry" 10 || fail "the entry dialog stayed open"

# ---- one message of the failed store, nothing stored ----
waiting_for="the message of the failed import"
xwin wait "$failed" 20 >/dev/null || fail "no message box \"$failed\" after the import on a full disk"
e2e_shot_of "$xwin" "$failed" "$out/deck_full_message.png" || fail "no screenshot of the message"
e2e_key_on "$failed" Return
xwin gone "$failed" 10 || fail "the message box stayed open"
# A second message would come at once: a bounded wait, not a sleep.
if e2e_bounded 10 "$xwin" wait "$failed" 2 >/dev/null 2>&1; then fail "a second message box \"$failed\""; fi
if e2e_bounded 10 "$xwin" wait "$counted" 2 >/dev/null 2>&1; then fail "a count of cards \"$counted\" without a library"; fi
ls "$sentence" | cmp -s - "$scratch/before.list" || fail "the import left a file in Sentence: $(ls "$sentence" | tr '\n' ' ')"
(cd "$sentence" && md5sum -c --quiet "$scratch/before.md5") || fail "a library changed on the full disk"

# The small disk stays under the program until it ended: its end is the
# clean-up's (an unmount under the running screen is a library replaced).
e2e_program_exit
echo "deck_full_test: passed (screenshots $out/deck_full_entry.png, $out/deck_full_message.png)"
