#!/usr/bin/env bash
# The learner's set-up and the real program under the umasks a session may
# have: 002 (a private-group desktop's default), 000, 022 and 077. For each, a
# scratch build tree (a copy of the built one at a path short enough for
# the program, BUILD/program of at most 42 characters) whose every entry is
# given the mode a build under that umask leaves (under 002: folders 775,
# files 664, Qiv 775), and a fresh data folder: the launcher (run.sh
# without its build) sets the folder up, taking the fresh build for no
# older run, and starts the program on an X server of its own (no
# display); once the program's default login has written the personal
# file, SIGINT to the run's process group ends it as Ctrl+C does (its own
# close makes the month's copy in User/Bak, a folder it makes); then a
# second run the same way. Each run ends with status 0, Qiv is 0700, no
# entry of the data folder (but its links) has any bit for group or others
# (the one mode: folders 700, files 600), the data folder and User/ are
# 700, and the month's copy and its folder are there.
# Then, under 002, a study left in that build's program/User (a personal
# file that is not the demo's, and a library, of the same modes) makes it
# an older run's folder: a fresh data folder's set-up is refused in one
# line whose way out, run as it stands, lets the next set-up take both.
#
#   learner_umask_test.sh LAUNCHER BUILD_TREE
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch_tree.sh"
launch=$1 build=$2
scratch_root_make /tmp qlu KILL
fail() {
  echo "learner_umask_test: $*"
  [ ! -s "${log:-}" ] || { echo "the run said:"; cat "$log"; }
  exit 1
}
command -v Xvfb >/dev/null || fail "Xvfb is missing (scripts/setup.sh installs it)"
unset QIV_OLD_SHORT_DIR QIV_RUN_SETUP_ONLY DISPLAY WAYLAND_DISPLAY XAUTHORITY
export HOME=$root/home XDG_RUNTIME_DIR=$root/runtime SDL_AUDIODRIVER=dummy
mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"

# The run's pid is its session's and process group's.
run_pid=
run_end() { [ -z "$run_pid" ] || kill -9 -- "-$run_pid" 2>/dev/null || true; }
trap 'run_end; scratch_root_end' EXIT

# Runs the launcher under MASK until the program has written the personal
# file (its bytes no longer SHA1), then stops it with SIGINT; the run must
# end with status 0.
run_once() {  # MASK SHA1
  local mask=$1 before=$2 code now=
  (umask "$mask" && exec setsid "$launch" "$tree") >"$log" 2>&1 &
  run_pid=$!
  for _ in $(seq 1 600); do
    now=$(sha1sum 2>/dev/null <"$data/User/QivUse00.dat" | cut -d' ' -f1) || true
    [ -z "$now" ] || [ "$now" = "$before" ] || break
    kill -0 "$run_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$run_pid" 2>/dev/null || fail "under umask $mask the run ended before the program wrote its personal file"
  [ -n "$now" ] && [ "$now" != "$before" ] || fail "under umask $mask the program wrote no personal file within 60 s"
  kill -INT -- "-$run_pid"
  for _ in $(seq 1 300); do
    kill -0 "$run_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$run_pid" 2>/dev/null && fail "under umask $mask the run still runs 30 s after SIGINT"
  set +e
  wait "$run_pid"
  code=$?
  set -e
  run_pid=
  [ "$code" = 0 ] || fail "under umask $mask the run ended with $code"
}

# What the umask must not have widened, listed with each entry's mode.
modes_check() {  # MASK RUN
  local mask=$1 run=$2 qiv others personal month
  find "$data" -printf '%m %P\n' | sort -k2 >"$root/modes_$mask.$run"
  qiv=$(stat -c %a "$data/Qiv")
  [ "$qiv" = 700 ] || fail "under umask $mask the run's Qiv has mode $qiv, not 700"
  others=$(find "$data" ! -type l -perm /077 -printf '%m %P\n')
  [ -z "$others" ] || fail "under umask $mask the $run run left entries with bits for others: $(head -5 <<<"$others")"
  month=$(find "$data/User/Bak" -maxdepth 1 -type f -name 'U00_*.dat' 2>/dev/null | wc -l)
  [ "$month" = 1 ] || fail "under umask $mask the $run run's close left $month month's copies in User/Bak"
  personal=$(find "$data/User" -mindepth 1 \( -name '*.dat' -o -path "$data/User/Bak" \) -perm /077 -printf '%m %P\n')
  [ -z "$personal" ] || fail "under umask $mask the personal files are not yours alone: $(head -5 <<<"$personal")"
  [ "$(stat -c %a "$data" "$data/User")" = $'700\n700' ] ||
    fail "under umask $mask the data folder and User/ are of modes $(stat -c %a "$data" "$data/User" | tr '\n' ' ')"
}

# A learner's study in the build's program folder under umask 002: the
# take refused in one line, its way out run, then taken.
study_take() {  # TREE
  local tree=$1 line way
  export XDG_DATA_HOME=$root/study
  data=$XDG_DATA_HOME/orvanta log=$root/study.log
  printf 'a study' >"$tree/program/User/QivUse00.dat"
  printf 'a library' >"$tree/program/Sentence/Mine.vub"
  chmod 664 "$tree/program/Sentence/Mine.vub"
  [ "$(stat -c %a "$tree/program/User/QivUse00.dat")" = 664 ] || fail "the study's personal file is not 664"
  umask 002
  QIV_RUN_SETUP_ONLY=1 "$launch" "$tree" >"$log" 2>&1 && fail "a set-up took a study others may write"
  line="run: could not take your files from $tree/program, where the program ran before: $tree/program holds"
  line+=" $(find "$tree/program" -perm /022 | wc -l) entries that its group or others may write (the first"
  line+=" $tree/program, mode 775), where only you may (another user could write them until then: what they hold"
  line+=" is yours to check before you start again): chmod -R go-w '$tree/program'; then start again"
  [ "$(cat "$log")" = "$line" ] || fail "the refusal of the study's take was not the line \"$line\""
  [ ! -e "$data/User" ] || fail "the refused take wrote into $data: $(ls -A "$data")"
  way=${line#*before you start again): }
  eval "${way%; then start again}"
  QIV_RUN_SETUP_ONLY=1 "$launch" "$tree" >"$log" 2>&1 || fail "the set-up after the refusal's way out failed"
  grep -qx "run: took 2 of your files from $tree/program, where the program ran before, into $data" "$log" ||
    fail "the set-up after the way out did not say it took the study"
  cmp -s "$tree/program/User/QivUse00.dat" "$data/User/QivUse00.dat" &&
    cmp -s "$tree/program/Sentence/Mine.vub" "$data/Sentence/Mine.vub" || fail "the study was not taken whole"
}

for mask in 002 000 022 077; do
  tree=$root/b$mask
  [ ${#tree} -le 34 ] || fail "the scratch build tree's program folder $tree/program is longer than 42 characters"
  (umask "$mask" && scratch_tree_make "$build" "$tree" && scratch_tree_umask "$tree" "$mask") ||
    fail "could not make the scratch build tree"
  export XDG_DATA_HOME=$root/share$mask
  data=$XDG_DATA_HOME/orvanta
  log=$root/run_$mask.log
  run_once "$mask" "$(sha1sum <"$tree/data/demo/pristine/User/QivUse00.dat" | cut -d' ' -f1)"
  modes_check "$mask" first
  run_once "$mask" "$(sha1sum <"$data/User/QivUse00.dat" | cut -d' ' -f1)"
  modes_check "$mask" second
  echo "learner_umask_test: under umask $mask, after two runs, the data folder's top and User/:"
  awk '$2 !~ /\// || $2 ~ /^User/ {print "  " $0}' "$root/modes_$mask.second"
done
study_take "$root/b002"
echo "learner_umask_test: passed (umask 002, 000, 022 and 077: two runs each, nothing with a bit for others; a study taken)"
