#!/usr/bin/env bash
# The program started where no display opens: DISPLAY names one no server
# answers (:999), SDL_VIDEODRIVER and WAYLAND_DISPLAY are unset. It says so
# in one line that names DISPLAY and ends with status 1 within a bound; no
# process of it is left and none holds a lock in its folder.
#
#   no_display_test.sh QIV OUTPUT_FOLDER
set -euo pipefail
[ $# = 2 ] && [ -x "$1" ] || { echo "no_display_test: takes the program and an output folder"; exit 1; }
qiv=$1 out=$2
log=$out/no_display.log
fail() {
  echo "no_display_test: $1"
  echo "--- the program's output ($log):"
  cat "$log" 2>/dev/null || true
  exit 1
}
if [ -e /tmp/.X11-unix/X999 ]; then
  echo "no_display_test: skipped: a display :999 is served here"
  exit 77
fi
mkdir -p "$out"
folder=$(mktemp -d /tmp/qnd.XXXXXX)
trap 'rm -rf "$folder"' EXIT
ln "$qiv" "$folder/Qiv" 2>/dev/null || cp "$qiv" "$folder/Qiv"

status=0
# A sanitizer build's leak check would add its table of the suppressions
# used to the program's one line.
(cd "$folder" && exec env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:999 SDL_AUDIODRIVER=dummy \
  LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0" timeout -k 2 30 "$folder/Qiv") >"$log" 2>&1 || status=$?
[ "$status" != 124 ] && [ "$status" != 137 ] || fail "the program was still running after 30 s"
[ "$status" = 1 ] || fail "the program ended with status $status, not 1"
[ "$(wc -l <"$log")" = 1 ] || fail "the program said $(wc -l <"$log") lines, not one"
grep -q "DISPLAY=:999" "$log" || fail "the line does not name DISPLAY=:999"

left=$(find /proc/[0-9]*/exe -maxdepth 0 -lname "$folder/*" 2>/dev/null || true)
[ -z "$left" ] || fail "processes of the folder are left: $left"
for lock in "$folder"/* "$folder"/.[!.]*; do
  [ -f "$lock" ] || continue
  ! grep -q ":$(stat -c %i "$lock") " /proc/locks || fail "$lock is still locked"
done
echo "no_display_test: passed ($(cat "$log"))"
