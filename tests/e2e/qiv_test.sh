#!/usr/bin/env bash
# The real-window test of the program: copies the assembled program folder
# to a short temporary path (the program refuses a folder of more than 42
# characters), starts Qiv there under its own Xvfb display, waits for the
# home page, saves its screenshot, presses the frame's exit button with a
# real pointer click and checks that the program ended with 0 after its
# exit's clean-up of "Temp" and its monthly copy of the personal file.
#
#   qiv_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP130 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_tools_need qiv_test
program_folder=$1
xwin=$2
home_picture=$3
out=$4
title="Orvanta"
shot="$out/qiv_home.png"

for file in "$program_folder/Qiv" "$home_picture"; do
  [ -e "$file" ] || { echo "qiv_test: $file is missing (the program folder is built by ALL)"; exit 1; }
done

folder=$(mktemp -d /tmp/qq.XXXXXX)
xvfb_pid=""
program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$folder"
}
trap cleanup EXIT
fail() {
  echo "qiv_test: $1"
  if [ -n "$xvfb_pid" ]; then import -window root "$out/qiv_fail.png" 2>/dev/null || true; fi
  echo "--- program output:"; cat "$out/qiv.log" 2>/dev/null || true
  exit 1
}

mkdir -p "$out"
rm -f "$shot" "$out/qiv_fail.png"
cp -a "$program_folder/." "$folder/"
# Left-overs of an earlier run that the exit must clean away, and a file of
# another name that it must leave.
leftovers="Temp123.wav zzLeft.txt left.tmp"
for left in $leftovers keep.txt; do touch "$folder/Temp/$left"; done
rm -rf "$folder/User/Bak"

e2e_display_start "$out/xvfb.log"
# Without a sound card SDL would try every audio driver in turn.
SDL_AUDIODRIVER=dummy "$folder/Qiv" >"$out/qiv.log" 2>&1 &
program_pid=$!

window=$("$xwin" wait "$title" 30) || fail "no window \"$title\""

# Pixels of the screenshot that differ from bitmap 130 in a region.
differ() {
  compare -metric AE "$shot[$1]" "$home_picture[$1]" null: 2>&1 || true
}
# The home page, checked where no other window of the program lies (the
# quick-start help opens over its middle for a new user's first logins):
# the welcome lines, the left menu and the exit button exactly as bitmap 130
# has them; the top bar's items, the hint line and the chosen library's
# cover drawn over the picture.
home_shown() {
  import -window "$window" "$shot" 2>/dev/null || return 1
  [ "$(convert "$shot" -format "%wx%h" info:)" = "800x600" ] || return 1
  [ "$(differ 520x110+110+25)" -eq 0 ] || return 1
  [ "$(differ 99x180+0+420)" -eq 0 ] || return 1
  [ "$(differ 300x20+500+0)" -gt 200 ] || return 1
  [ "$(differ 800x20+0+580)" -gt 200 ] || return 1
  [ "$(differ 100x140+630+210)" -gt 7000 ] || return 1
}
# The late start-up paints in steps and the report card slides: retry
# until the page is whole.
shown=0
for _ in $(seq 1 40); do
  if home_shown; then shown=1; break; fi
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before showing the home page"
  sleep 0.5
done
[ "$shown" = 1 ] || fail "the window does not show the home page (last screenshot $shot)"

# The exit button "退出" at the bottom left of the frame.
"$xwin" click "$title" 49 564 || fail "could not click the exit button"
for _ in $(seq 1 200); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end within 20 s of the exit button"
set +e
wait "$program_pid"
code=$?
set -e
program_pid=""
[ "$code" -eq 0 ] || fail "the program ended with $code"

for left in $leftovers; do
  [ ! -e "$folder/Temp/$left" ] || fail "the exit left Temp/$left"
done
[ -e "$folder/Temp/keep.txt" ] || fail "the exit deleted Temp/keep.txt, which is no left-over"
copies=$(find "$folder/User/Bak" -maxdepth 1 -type f 2>/dev/null | wc -l)
[ "$copies" -ge 1 ] || fail "the exit made no monthly copy in User/Bak"
echo "qiv_test: passed (screenshot $shot)"
