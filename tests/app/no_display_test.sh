#!/usr/bin/env bash
# The program started where no display opens, SDL_VIDEODRIVER unset: with
# DISPLAY naming one no server answers (:999), with WAYLAND_DISPLAY naming
# one nobody serves, with both, and with neither. Each says so in one line
# that names what failed (the advice to run under xvfb-run only where no
# display was named) and ends with status 1 within a bound; no process of it
# is left and none holds a lock in its folder.
#
#   no_display_test.sh QIV OUTPUT_FOLDER
set -euo pipefail
[ $# = 2 ] && [ -x "$1" ] || { echo "no_display_test: takes the program and an output folder"; exit 1; }
qiv=$1 out=$2
log=$out/no_display.log
fail() {
  echo "no_display_test: $case: $1"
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
# Wayland sockets are looked for in XDG_RUNTIME_DIR: an empty folder of the
# test's own serves none.
mkdir -m 700 "$folder/run"

# case|DISPLAY|WAYLAND_DISPLAY|what the line says|what it must not say
cases=(
  "X11|:999||DISPLAY=:999 cannot be opened|xvfb-run"
  "Wayland||orvanta-none|WAYLAND_DISPLAY=orvanta-none cannot be opened|DISPLAY is not set"
  "both|:999|orvanta-none|neither DISPLAY=:999 nor WAYLAND_DISPLAY=orvanta-none|xvfb-run"
  "none|||neither DISPLAY nor WAYLAND_DISPLAY is set (run under xvfb-run)|cannot be opened"
)
for row in "${cases[@]}"; do
  IFS='|' read -r case x11 wayland said unsaid <<<"$row"
  status=0
  # A sanitizer build's leak check would add its table of the suppressions
  # used to the program's one line.
  (cd "$folder" && exec env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY ${x11:+DISPLAY=$x11} \
    ${wayland:+WAYLAND_DISPLAY=$wayland} XDG_RUNTIME_DIR="$folder/run" SDL_AUDIODRIVER=dummy \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0" timeout -k 2 30 "$folder/Qiv") >"$log" 2>&1 ||
    status=$?
  [ "$status" != 124 ] && [ "$status" != 137 ] || fail "the program was still running after 30 s"
  [ "$status" = 1 ] || fail "the program ended with status $status, not 1"
  [ "$(wc -l <"$log")" = 1 ] || fail "the program said $(wc -l <"$log") lines, not one"
  grep -qF "$said" "$log" || fail "the line does not say \"$said\""
  ! grep -qF "$unsaid" "$log" || fail "the line says \"$unsaid\""

  left=$(find /proc/[0-9]*/exe -maxdepth 0 -lname "$folder/*" 2>/dev/null || true)
  [ -z "$left" ] || fail "processes of the folder are left: $left"
  for lock in "$folder"/* "$folder"/.[!.]*; do
    [ -f "$lock" ] || continue
    ! grep -q ":$(stat -c %i "$lock") " /proc/locks || fail "$lock is still locked"
  done
  echo "no_display_test: $case: $(cat "$log")"
done
echo "no_display_test: passed"
