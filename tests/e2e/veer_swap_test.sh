#!/usr/bin/env bash
# The real-window test of a library replaced under a running screen 2:
# starts Qiv from a copy of its program folder under its own Xvfb display,
# keeps a screenshot of the home page (the chosen library's cover and
# titles), opens screen 2 from the left menu and starts the dictation; then
# another program puts the second demo library in the chosen one's place
# (a copy renamed over it). The learner types the first word and a space at
# typing speed (one process, 50 ms between key events): the first key ends
# the run, and its box, one the program opens by itself, takes none of the
# keys typed after it. The windows are listed every 100 ms: the box's own
# top-level window is in every listing from the first that finds it, over
# at least 500 ms, and is still there once the program has handled the
# space. Enter then closes it and the home page is back (against bitmap
# 130 where nothing of a library is drawn), showing the library now in
# place (its lesson's titles differ from the first screenshot's; both demo
# libraries have their volume's cover); the exit button ends the program
# with 0.
#
#   veer_swap_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP162 BITMAP130 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
source "$(dirname "$0")/veer_lib.sh"
e2e_arguments_take veer_swap_test program_folder xwin screen_picture home_picture out -- "$@"
e2e_test_begin veer_swap
box="[提示]句库已被替换"
chosen=Daily01.vub
other=Daily02.vub

# The program's stage log (QIV_STAGE_LOG): each key event it takes and each
# present, in ms of the monotonic clock. It has handled the space once it
# has presented after taking the space's release.
stages="$scratch/stages.log"
export QIV_STAGE_LOG="$stages"
space_handled() {
  awk '$1 == "key" && $2 == 0 && $3 == 32 { taken = $7 }
    $1 == "present" && taken != "" && $2 > taken { handled = 1 }
    END { exit !handled }' "$stages"
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# The home page's parts: the welcome lines and the left menu as bitmap 130
# has them, a cover drawn over the picture.
home_checks=(size 800 800 600 600 differ "$home_picture" 520x110+110+25 520x110+110+25 0 0
  differ "$home_picture" 99x180+0+420 99x180+0+420 0 0 differ "$home_picture" 100x140+630+210 100x140+630+210 7001 999999)
# The chosen library's lesson titles, English and Chinese (HostBookFaceHead_Paint).
library_part=250x40+378+232

e2e_program_start veer_swap || fail "could not start the program"
e2e_program_started
e2e_help_close
[ -e "$folder/Sentence/$chosen" ] && [ -e "$folder/Sentence/$other" ] || fail "the demo libraries are missing"

# ---- the home page with the chosen library ----
waiting_for="the whole home page"
e2e_until "$title" "$out/veer_swap_home_before.png" "${home_checks[@]}" ||
  fail "the window does not show the home page (the pixels that differ: $(echo $measured))"

# ---- screen 2, the dictation started ----
e2e_veer_open "$out/veer_swap_screen.png" "$screen_picture"
button=57x26+647+535
e2e_shot_steady "$out/veer_swap_stopped.png" "$button"
waiting_for="the dictation after a click on the input line"
xwin click "$title" 400 400 || fail "could not click the input line"
e2e_shot_until "$out/veer_swap_running.png" "$out/veer_swap_stopped.png" "$button" 100 1482

# ---- another program puts the second library in the chosen one's place ----
cp "$folder/Sentence/$other" "$folder/Sentence/swap.tmp" || fail "could not copy $other"
mv -f "$folder/Sentence/swap.tmp" "$folder/Sentence/$chosen" || fail "could not put $other in place"

# ---- the first word and a space at typing speed, the windows listed every
# 100 ms from the first key to 1.5 s after the space was handled ----
waiting_for="the box \"$box\" while the word is typed"
xwin keys 50 +g -g +o -o +o -o +d -d +space -space &
typist=$!
e2e_cleanup_add 'kill "$typist" 2>/dev/null || true'
listings=()
start=$(now_ms)
handled_at=""
while :; do
  at=$(now_ms)
  seen=0
  e2e_bounded 5 "$xwin" wait "$box" 0 >/dev/null 2>&1 && seen=1
  listings+=("$((at - start)):$seen")
  if [ -z "$handled_at" ] && space_handled; then handled_at=$at; fi
  [ -z "$handled_at" ] || [ $((at - handled_at)) -lt 1500 ] || break
  [ $((at - start)) -lt 30000 ] || fail "the program never handled the space (its stage log: $stages)"
  rest=$((100 - ($(now_ms) - at)))
  [ "$rest" -le 0 ] || sleep "0.$(printf '%03d' "$rest")"
done
wait "$typist" || fail "could not type the word"
first=""
last=""
for listing in "${listings[@]}"; do
  at=${listing%:*}
  if [ "${listing#*:}" = 1 ]; then
    [ -n "$first" ] || first=$at
    last=$at
  elif [ -n "$first" ]; then
    fail "the box went at ${at} ms after the first key, shown from ${first} ms (listings: ${listings[*]})"
  fi
done
[ -n "$first" ] || fail "no listing found the box \"$box\" (listings: ${listings[*]})"
[ $((last - first)) -ge 500 ] || fail "the box was listed over $((last - first)) ms only (listings: ${listings[*]})"
e2e_shot_of "$xwin" "$box" "$out/veer_swap_box.png" || fail "no screenshot of the box"

# ---- Enter closes the box: pressed again until it goes ----
e2e_box_enter "$box"

# ---- the home page, with the library now in place ----
waiting_for="the home page after the box"
e2e_until "$title" "$out/veer_swap_home.png" "${home_checks[@]}" \
  differ "$out/veer_swap_home_before.png" "$library_part" "$library_part" 300 999999 ||
  fail "the window does not show the home page of the library now in place (the pixels that differ: $(echo $measured))"
[ ! -e "$folder/Temp/VeerSpot.tmp" ] || fail "the end of screen 2's run left Temp/VeerSpot.tmp"

# ---- the end ----
e2e_program_exit
echo "veer_swap_test: passed (box listed from ${first} to ${last} ms after the first key; screenshots" \
  "$out/veer_swap_box.png, $out/veer_swap_home.png)"
