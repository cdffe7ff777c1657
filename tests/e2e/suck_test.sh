#!/usr/bin/env bash
# The real-window test of the word-audio harvesting panel of screen 4.
# Nothing in the program opens it (the clip editor is never opened on that
# screen), so the developer tool runner starts the program's main window
# from a copy of its program folder under its own Xvfb display with
# --window and opens the panel: the quick-start help closed, the clip
# editor stands beside the word list, the harvest button shows its
# out-of-reach look and the sift button too (no word stored yet), the new
# word-audio store is in "\Module\"; a second runner on the same folder is
# refused while the first holds it; the frame's exit button ends it.
#
#   suck_test.sh PROGRAM_FOLDER XWIN_HELPER DEVTOOL BITMAP152 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take suck_test program_folder xwin devtool sprite_picture out -- "$@"
e2e_test_begin suck

waiting_for="the copy of the program folder"
e2e_bounded 60 cp -a "$program_folder/." "$folder/" || fail "could not copy the program folder"
waiting_for="Xvfb"
e2e_display_start "$out/suck_xvfb.log" || fail "no display"
SDL_AUDIODRIVER=dummy "$devtool" --window "$folder" SuckAutoPush_Echo >"$out/suck.log" 2>&1 &
program_pid=$!

e2e_program_started
e2e_help_close

# ---- the clip editor beside the word list ----
waiting_for="the clip editor"
xwin wait " 音波剪辑" 20 >/dev/null || fail "the clip editor did not open"
[ "$(stat -c %s "$folder/Module/VubAudio.dat" 2>/dev/null || echo 0)" = 3123001 ] ||
  fail "no new word-audio store in Module"

# ---- the panel's buttons in their sprites of bitmap 152 ----
waiting_for="the panel's buttons"
e2e_shot_until "$out/suck_panel.png" "$sprite_picture" 57x32+269+526 0 0 "$title" 57x32+317+68
picture=$sprite_picture
e2e_expect_differ "the sift button" 50x18+269+558 50x18+70+200 0 0
e2e_expect_differ "the tint button" 50x18+326+558 50x18+121+200 0 0

# ---- a second runner on the folder this one holds: refused, the window kept ----
waiting_for="a second runner's refusal"
code=0
e2e_bounded 30 "$devtool" "$folder" SuckAutoPush_Echo >"$out/suck_second.log" 2>&1 || code=$?
[ "$code" = 2 ] || fail "a second runner on the folder in use ended with $code (2 expected): $(cat "$out/suck_second.log")"
grep -q "the program folder is in use by the program or another runner" "$out/suck_second.log" ||
  fail "the second runner did not say the folder is in use: $(cat "$out/suck_second.log")"
xwin wait " 音波剪辑" 5 >/dev/null || fail "the first runner's clip editor went away"

# ---- the end ----
e2e_program_exit
echo "suck_test: passed (screenshot $out/suck_panel.png)"
