#!/usr/bin/env bash
# The launcher (qiv_launch: run.sh without its build) makes the learner's
# data folder the learner's alone, in a build tree of the test's own whose
# Qiv is a compiled stand-in that takes the program's lock and tells which
# file ran:
#   - a data folder an earlier version left (the folder, User/ and
#     User/Bak 755, the personal file, the month's copy and the viewer's
#     copy 644, Temp/ and Sentence/ 755 and their files 644, both locks
#     644): a start refused by a library others may write changes no mode;
#     after its way out the next start says once, in one line, what it
#     narrowed, and leaves every folder 700 and no file with a bit for
#     group or others, each file that had one a new file of the same bytes
#     (but the locks, made 600 in place: a held lock is never replaced);
#     the start after it says nothing of it and changes nothing;
#   - a once-777 folder (its folders 777, its files and locks 666): the
#     walk's refusal and, after its way out, the scan's change no mode;
#     after the scan's way out (each run as the line gives it) the next
#     start narrows it the same way;
#   - a start, with and without a display, while the program runs there in
#     a folder made 755 again (its locks 644): it starts nothing but the
#     raise, and changes no mode.
#
#   learner_modes_test.sh LAUNCHER STAND_IN
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch_tree.sh"
launch=$1 stand_in=$2
scratch_root_make /tmp qmo KILL
fail() {
  echo "learner_modes_test: $*"
  [ ! -s "$root/run.log" ] || { echo "the last run said:"; cat "$root/run.log"; }
  exit 1
}
unset QIV_OLD_SHORT_DIR QIV_RUN_SETUP_ONLY QIV_TEST_START_HOLD WAYLAND_DISPLAY
export HOME=$root/home QIV_TEST_LOG=$root/qiv.log
mkdir -m 700 "$HOME"
tree=$root/b
scratch_tree_stand_in "$tree" "$stand_in"

# A run that ends (the stand-in ends once it holds the lock); its status
# into status, what it said into run.log.
run() {
  status=0
  DISPLAY=:none QIV_TEST_END=1 "$launch" "$tree" >"$root/run.log" 2>&1 || status=$?
}
refused() {  # TEXT: one line "run: ..." saying TEXT, status 1
  [ "$status" = 1 ] && [ "$(wc -l <"$root/run.log")" = 1 ] && grep -qF -- "$1" "$root/run.log" ||
    fail "$attempt: the run was not refused in one line saying \"$1\" (status $status)"
}
# Every entry of the data folder with its mode and inode.
modes() {
  find "$data" -printf '%m %i %P\n' | sort -k3
}
# The run went on and said, in one line and nothing else, that it
# narrowed FOLDERS folders (the first the data folder, of mode 755) and
# FILES files (the first FIRST, of mode 644).
narrowed() {  # FOLDERS FILES FIRST
  local folders="$1 folders (the first $data, mode 755)" files="$2 files (the first $data/$3, mode 644)"
  [ "$1" = 1 ] && folders="1 folder ($data, mode 755)"
  [ "$2" = 1 ] && files="1 file ($data/$3, mode 644)"
  [ "$status" = 0 ] || fail "$attempt ended with $status"
  [ "$(cat "$root/run.log")" = "run: made $data yours alone: $folders and $files had bits for group or others, now \
taken off (each file replaced by a fresh copy of itself)" ] || fail "$attempt did not say once what it narrowed"
}
# The data folder and every folder in it 700, no entry (but links) with a
# bit for group or others, each file that had one in BEFORE (a listing of
# modes) a new one (its inode not there) of the bytes it had (SUMS), but
# the two locks, narrowed in place.
alone() {  # BEFORE SUMS
  local mode inode name had
  [ "$(stat -c %a "$data")" = 700 ] || fail "$attempt left the data folder of mode $(stat -c %a "$data")"
  while read -r mode inode name; do
    [ -L "$data/$name" ] && continue
    [ -d "$data/$name" ] && { [ "$mode" = 700 ] || fail "$attempt left $name of mode $mode"; continue; }
    [ $((8#$mode & 077)) = 0 ] || fail "$attempt left $name of mode $mode"
    case $name in .run.lock | Qiv.lock) continue ;; esac
    had=$(grep " $name\$" <<<"$1" | cut -d' ' -f1 || true)
    [ -z "$had" ] || [ $((8#$had & 077)) = 0 ] || ! grep -q " $inode $name\$" <<<"$1" ||
      fail "$attempt left $name the file it was, which others could open before"
  done < <(modes | grep -v ' $')
  (cd "$data" && sha1sum -c --quiet <<<"$2") || fail "$attempt changed the bytes of the files"
}
sums() {
  (cd "$data" && find . -type f -exec sha1sum {} +)
}

# ---- a data folder an earlier version left ----
export XDG_DATA_HOME=$root/share
data=$XDG_DATA_HOME/orvanta
attempt="the first start"
run
[ "$status" = 0 ] && [ ! -s "$root/run.log" ] || fail "$attempt ended with $status"
mkdir -p "$data/User/Bak" "$data/Temp" "$data/Sentence"
cp "$data/User/QivUse00.dat" "$data/User/Bak/U00_2612.dat"
echo "the results, for the viewer" >"$data/User/Temp-UTF8.txt"
echo "the results" >"$data/Temp/zzzTemp.txt"
echo "a library" >"$data/Sentence/Mine.vub"
chmod 755 "$data" "$data/User" "$data/User/Bak" "$data/Temp" "$data/Sentence"
chmod 644 "$data/User/QivUse00.dat" "$data/User/Bak/U00_2612.dat" "$data/User/Temp-UTF8.txt" "$data/Temp/zzzTemp.txt" \
  "$data/.run.lock" "$data/Qiv.lock"
chmod 666 "$data/Sentence/Mine.vub"
before=$(modes) sums=$(sums)
attempt="a start refused by a library others may write"
run
refused "$data holds 1 entry that its group or others may write (the first $data/Sentence/Mine.vub, mode 666)"
[ "$(modes)" = "$before" ] || fail "$attempt changed modes: $(diff <(echo "$before") <(modes))"
chmod go-w "$data/Sentence/Mine.vub"
before=$(modes)
attempt="the start after its way out"
run
narrowed 5 5 Sentence/Mine.vub
alone "$before" "$sums"
[ "$(stat -c %a "$data/Temp" "$data/Temp/zzzTemp.txt" "$data/Sentence/Mine.vub")" = $'700\n600\n600' ] ||
  fail "$attempt left modes outside User/ as they were"
before=$(modes)
attempt="the next start"
run
[ "$status" = 0 ] && [ ! -s "$root/run.log" ] || fail "$attempt ended with $status"
[ "$(modes)" = "$before" ] || fail "$attempt changed modes: $(diff <(echo "$before") <(modes))"

# ---- a once-777 folder ----
export XDG_DATA_HOME=$root/open
data=$XDG_DATA_HOME/orvanta
mkdir -p -m 700 "$XDG_DATA_HOME"
mkdir -p "$data/User" "$data/Sentence"
echo "a study" >"$data/User/QivUse00.dat"
echo "a library" >"$data/Sentence/Mine.vub"
chmod 777 "$data" "$data/User" "$data/Sentence"
touch "$data/.run.lock" "$data/Qiv.lock"
chmod 666 "$data/User/QivUse00.dat" "$data/Sentence/Mine.vub" "$data/.run.lock" "$data/Qiv.lock"
sums=$(sums)
for step in walk scan; do
  before=$(modes)
  attempt="the once-777 folder's start refused by the $step"
  run
  [ "$status" = 1 ] && [ "$(wc -l <"$root/run.log")" = 1 ] || fail "$attempt was not refused in one line"
  [ "$(modes)" = "$before" ] || fail "$attempt changed modes: $(diff <(echo "$before") <(modes))"
  # The way out as the line gives it: after "...(mode 777): " to the
  # first "," of the walk's, after "... before you start again): " the
  # scan's (its words before it: what another user could write till then).
  line=$(cat "$root/run.log")
  case $step in
    walk) way=${line#*\(mode 777\): } way=${way%%,*} way=${way/ it/ \'$data\'} ;;
    scan) way=${line#*before you start again): } ;;
  esac
  eval "$way" || fail "$attempt: its way out \"$way\" failed"
done
before=$(modes)
attempt="the once-777 folder's start after the ways out"
run
narrowed 3 2 Sentence/Mine.vub
alone "$before" "$sums"

# ---- a start while the program runs ----
attempt="the program's start"
: >"$QIV_TEST_LOG"
DISPLAY=:none "$launch" "$tree" >"$root/first.log" 2>&1 &
pids+=($!)
first=$!
for _ in $(seq 1 300); do
  grep -q '^runs ' "$QIV_TEST_LOG" 2>/dev/null && break
  sleep 0.1
done
read -r _ program _ <"$QIV_TEST_LOG" || fail "$attempt: the program did not run in 30 s"
pids+=("$program")
chmod 755 "$data" "$data/User"
chmod 644 "$data/User/QivUse00.dat" "$data/.run.lock" "$data/Qiv.lock"
before=$(modes)
for display in "" :none; do
  attempt="a start ${display:+on the display $display }while the program runs"
  : >"$QIV_TEST_LOG"
  status=0
  DISPLAY=$display "$launch" "$tree" >"$root/run.log" 2>&1 || status=$?
  [ "$status" = 0 ] || fail "$attempt ended with $status"
  if [ -z "$display" ]; then
    grep -qx "run: the program already runs in $data (process [0-9]*), with no display here: nothing is started" \
      "$root/run.log" || fail "$attempt did not say the program runs"
  else
    grep -q '^refused ' "$QIV_TEST_LOG" && ! grep -q '^runs ' "$QIV_TEST_LOG" || fail "$attempt started a second program"
  fi
  ! grep -q "yours alone" "$root/run.log" || fail "$attempt narrowed the folder"
  [ "$(modes)" = "$before" ] || fail "$attempt changed modes: $(diff <(echo "$before") <(modes))"
done
kill -TERM "$program"
wait "$first" || fail "the program's run ended with $?: $(cat "$root/first.log")"
echo "learner_modes_test: passed (an earlier version's folder and a once-777 one made the learner's alone, said once;" \
  "refused starts and starts beside a running program changed no mode)"
