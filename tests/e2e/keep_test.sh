#!/usr/bin/env bash
# The real-window test of screen 5, library maintenance: starts Qiv from a
# copy of its program folder under its own Xvfb display, closes the
# quick-start help, clicks "句库制作" in the left menu as a person would,
# checks the screenshot's heading against bitmap 155 and that the page
# shows the chosen library's sentences, moves the current sentence with
# Down, opens the sentence editor from its menu row "修改句子", checks the
# editor's face against bitmap 154, closes it with its cancel button,
# leaves the screen with Esc (its working tables gone) and ends the
# program with the frame's exit button.
#
#   keep_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP155 BITMAP154 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take keep_test program_folder xwin screen_picture sheet_picture out -- "$@"
editor="[Lexamo]编辑句子"
e2e_test_begin keep

e2e_program_start keep || fail "could not start the program"

e2e_program_started
e2e_help_close

# ---- screen 5 from the left menu ----
waiting_for="screen 5 after a click on \"句库制作\""
xwin click "$title" 50 388 || fail "could not click the left menu"
# The heading and the menu's captions are the background's own (the menu
# rows are drawn from the sprites over it); the page holds the sentences.
e2e_shot_until "$out/keep_screen.png" "$screen_picture" 110x50+128+30 0 0
e2e_shot_until "$out/keep_screen.png" "$screen_picture" 450x360+312+117 500 160000
[ -e "$folder/Temp/KeepList.tmp" ] || fail "screen 5 runs without Temp/KeepList.tmp"
[ -e "$folder/Temp/KeepGnaw.tmp" ] || fail "screen 5 runs without Temp/KeepGnaw.tmp"

# ---- Down: the underline moves to the second sentence ----
waiting_for="the underline after Down"
cp "$shot" "$out/keep_before.png"
xwin key Down || fail "could not press Down"
e2e_until "$title" "$out/keep_down.png" differ "$out/keep_before.png" 456x200+312+117 456x200+312+117 50 999999 ||
  fail "the page did not change after Down (${measured:-?} pixels differ)"

# ---- the sentence editor from its menu row ----
waiting_for="the sentence editor after a click on \"修改句子\""
xwin click "$title" 183 337 || fail "could not click the menu row"
xwin wait "$editor" 20 >/dev/null || fail "no window \"$editor\""
# The English caption beside its radio is the face's own: the face is the
# sheet's part at (2,390).
picture=$sheet_picture
e2e_until "$editor" "$out/keep_editor.png" differ "$picture" 30x16+50+8 30x16+52+398 0 10 || true
e2e_expect_differ "the editor's English caption" 30x16+50+8 30x16+52+398 0 10
[ -e "$folder/Temp/SentEdit.tmp" ] || fail "the editor runs without Temp/SentEdit.tmp"
waiting_for="the editor to close after a click on its cancel button"
xwin click "$editor" 381 14 || fail "could not click the cancel button"
xwin gone "$editor" 10 || fail "the sentence editor stayed open"
[ ! -e "$folder/Temp/SentEdit.tmp" ] || fail "the closed editor left Temp/SentEdit.tmp"

# ---- back to the home page ----
waiting_for="the home page after Esc"
xwin key Escape || fail "could not press Esc"
e2e_poll 30 test ! -e "$folder/Temp/KeepList.tmp" || fail "the end of screen 5 left Temp/KeepList.tmp"
[ ! -e "$folder/Temp/KeepGnaw.tmp" ] || fail "the end of screen 5 left Temp/KeepGnaw.tmp"

# ---- the end ----
e2e_program_exit
echo "keep_test: passed (screenshots $out/keep_screen.png, $out/keep_down.png, $out/keep_editor.png)"
