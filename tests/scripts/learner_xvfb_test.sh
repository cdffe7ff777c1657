#!/usr/bin/env bash
# Another local user against the launcher's own X server (qiv_launch
# without a display), in a /tmp and a socket space of the test's own (a
# mount and a network namespace: never the machine's /tmp), with a
# compiled stand-in for Qiv that holds the program's lock:
#   - the other's empty files and FIFOs at /tmp/server-N.xkm and, in a
#     /tmp/.X11-unix of the other's (mode 777), at /tmp/.X11-unix/XN, for N
#     from 0 to 19: the run starts the program on display :20, a server the
#     program's key reaches and the other without it does not, listening on
#     no socket file (the other's folder as it was, no socket anywhere in
#     /tmp), its words in the data folder's .run.xvfb.log (600), which the
#     run's end keeps while its key goes;
#   - the same run under umask 000, its server's keymap kept in /tmp (strace
#     makes the server's removal of /tmp/server-N.xkm do nothing): the
#     server's umask is 077, and what it and its keymap compiler made in
#     /tmp has no group or other bit;
#   - the other also holding display 20's abstract socket: Xvfb ends at
#     once there, and the run goes on to :21;
#   - the other holding those of displays 20 to 35 as well: the run is
#     refused in one line that names what stood in the way (the other's
#     files in /tmp, the sockets the other holds) and asks the machine's
#     administrator to clear them, and nothing of it runs on.
# The learner and the other are raw uids (4001, 4002): root, else skipped
# (77); skipped too where Xvfb or xdpyinfo is missing, and the umask run
# where strace may not trace. Everything the test makes, and a copy of each
# program it runs, is in a file system of its own (a tmpfs mounted over
# /dev/shm in its mount namespace, or over /mnt where there is none), so it
# runs wherever the clone lies, /tmp too, which its own /tmp then hides.
#
#   learner_xvfb_test.sh LAUNCHER STAND_IN SOCKET_HOLD
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/other_users.sh"
source "$here/scratch_tree.sh"
launch=$1 stand_in=$2 socket_hold=$3
users_root_need learner_xvfb_test
if ! command -v Xvfb >/dev/null || ! command -v xdpyinfo >/dev/null; then
  echo "learner_xvfb_test: skipped: it needs Xvfb and xdpyinfo on the PATH"
  exit 77
fi
if [ -z "${QIV_TEST_XVFB_NS:-}" ]; then
  exec unshare --mount --net --propagation private env QIV_TEST_XVFB_NS=1 bash "$0" "$@"
fi
learner=4001 other=4002
as_learner() { as_uid $learner $learner "$@"; }
as_other() { as_uid $other $other "$@"; }
mount --make-rprivate /
base=/dev/shm
[ -d "$base" ] || base=/mnt
if [ ! -d "$base" ]; then
  echo "learner_xvfb_test: skipped: it needs /dev/shm or /mnt to mount a file system of its own over"
  exit 77
fi
mount -t tmpfs -o mode=1777 qiv-xvfb-test "$base"
scratch_root_make "$base" qxv
fail() {
  echo "learner_xvfb_test: $*"
  exit 1
}
chmod 755 "$root"
# The programs it runs, from here on where its own /tmp cannot hide them.
mkdir -m 755 "$root/bin"
install -m 755 "$launch" "$root/bin/qiv_launch"
install -m 755 "$stand_in" "$root/bin/stand_in"
install -m 755 "$socket_hold" "$root/bin/socket_hold"
launch=$root/bin/qiv_launch stand_in=$root/bin/stand_in socket_hold=$root/bin/socket_hold
mkdir -m 1777 "$root/tmp"
mount --bind "$root/tmp" /tmp

tree=$root/b
scratch_tree_stand_in "$tree" "$stand_in"
chmod -R a+rX "$tree"
mkdir -m 700 "$root/home" "$root/h"
chown $learner "$root/home" "$root/h"
mkdir "$root/out"
log=$root/out/qiv.log
install -m 600 -o $learner /dev/null "$log"
data=$root/h/orvanta

# The other's entries: empty files and FIFOs, by turns.
as_other mkdir -m 777 /tmp/.X11-unix
for n in $(seq 0 19); do
  if [ $((n % 2)) = 0 ]; then
    as_other touch "/tmp/server-$n.xkm" "/tmp/.X11-unix/X$n"
  else
    as_other mkfifo "/tmp/server-$n.xkm" "/tmp/.X11-unix/X$n"
  fi
done
listing() { find /tmp -printf '%p %u %m %y\n' 2>/dev/null | sort; }
planted=$(listing)
# Whether /tmp holds what was planted, and only that. The server compiles
# its keymap into a file of /tmp and removes it at once each time it resets
# (after its last client leaves), so a listing may catch that file: it is
# looked at again, a bounded number of times, until it settles.
tmp_as_planted() {
  local tries=0
  while [ "$(listing)" != "$planted" ]; do
    tries=$((tries + 1))
    [ "$tries" -lt 50 ] || return 1
    read -r -t 0.1 _ <>"$root/out/pause" || true
  done
}

# A run as the learner in the background; sets run_pid.
run_start() {
  as_learner env -u DISPLAY HOME="$root/home" XDG_DATA_HOME="$root/h" QIV_TEST_LOG="$log" "$launch" "$tree" \
    >"$root/out/run.log" 2>&1 &
  run_pid=$!
  pids+=("$run_pid")
}
# Waits, bounded, for the stand-in's "runs" line or the run's end; sets
# program (empty when the run ended first).
program_wait() {
  local tries=0 line
  program=
  while [ "$tries" -lt 300 ]; do
    line=$(grep '^runs ' "$log" || true)
    if [ -n "$line" ]; then
      read -r _ program _ <<<"$line"
      return 0
    fi
    kill -0 "$run_pid" 2>/dev/null || return 0
    tries=$((tries + 1))
    read -r -t 0.1 _ <>"$root/out/pause" || true
  done
  fail "no start of the program in 30 s: $(cat "$root/out/run.log")"
}
mkfifo "$root/out/pause"
# The other's hold on the abstract sockets of displays FIRST to LAST.
hold_sockets() {  # FIRST LAST
  local names=() n held=
  for n in $(seq "$1" "$2"); do names+=("/tmp/.X11-unix/X$n"); done
  coproc holder { exec setpriv --reuid=$other --regid=$other --clear-groups "$socket_hold" "${names[@]}"; }
  pids+=("$holder_PID")
  read -r -t 10 held <&"${holder[0]}" || true
  [ "$held" = held ] || fail "the other could not hold the sockets of displays $1 to $2"
}
hold_end() {
  kill "$holder_PID"
  wait "$holder_PID" 2>/dev/null || true
}
# The run's program reached on its own display, by its key alone; its end.
program_check() {  # NUMBER
  local display
  display=$(tr '\0' '\n' <"/proc/$program/environ" | sed -n 's/^DISPLAY=//p')
  [ "$display" = ":$1" ] || fail "$attempt: the program runs on display ${display:-none}, not :$1: $(cat "$root/out/run.log")"
  (cd "$data" && as_learner env DISPLAY=":$1" XAUTHORITY=.run.xauth xdpyinfo >/dev/null 2>&1) ||
    fail "$attempt: the program's key does not reach its X server :$1"
  ! as_other env DISPLAY=":$1" XAUTHORITY=/dev/null xdpyinfo >/dev/null 2>&1 ||
    fail "$attempt: the other reached the learner's X server without its key"
  grep -q "@/tmp/.X11-unix/X$1\$" /proc/net/unix || fail "$attempt: the X server listens on no abstract socket of :$1"
  [ -z "$(find /tmp -type s)" ] || fail "$attempt: a socket file was made in /tmp: $(find /tmp -type s)"
  tmp_as_planted || fail "$attempt: /tmp changed: $(diff <(echo "$planted") <(listing))"
  [ "$(stat -c '%u %a' "$data/.run.xvfb.log")" = "$learner 600" ] ||
    fail "$attempt: the X server's log is $(stat -c '%u %a' "$data/.run.xvfb.log" 2>&1)"
  kill -TERM "$program"
  wait "$run_pid" || fail "$attempt: the run ended with $? after its program's end: $(cat "$root/out/run.log")"
  [ ! -e "$data/.run.xauth" ] && [ -f "$data/.run.xvfb.log" ] || fail "$attempt: the run's end left its key, or took its log"
  ! grep -q "@/tmp/.X11-unix/X$1\$" /proc/net/unix || fail "$attempt: the X server outlived the run"
  : >"$log"
}
# The displays the server's log says were tried, in order.
tried() { sed -n 's/^--- Xvfb on :\([0-9]*\)$/\1/p' "$data/.run.xvfb.log" | tr '\n' ' '; }
# The learner's X server: the process of the learner's whose executable is
# Xvfb's.
xvfb_exe=$(readlink -f "$(command -v Xvfb)")
learner_server() {
  local proc
  for proc in /proc/[0-9]*; do
    if [ "$(readlink "$proc/exe" 2>/dev/null)" = "$xvfb_exe" ] && [ "$(stat -c %u "$proc")" = $learner ]; then
      echo "${proc#/proc/}"
      return 0
    fi
  done
}

attempt="the other's files and FIFOs for displays 0 to 19"
run_start
program_wait
[ -n "$program" ] || fail "$attempt: the run ended without starting the program: $(cat "$root/out/run.log")"
grep -q '^run: no display found; .*(display :20, ' "$root/out/run.log" ||
  fail "$attempt: the run did not say its display: $(cat "$root/out/run.log")"
[ "$(tried)" = "20 " ] || fail "$attempt: the server was tried on $(tried), not on 20 alone"
program_check 20

umask_said=
if strace -qq -o /dev/null true 2>/dev/null; then
  attempt="a run under umask 000"
  kept=()
  for n in $(seq 20 35); do kept+=(-P "/tmp/server-$n.xkm"); done
  # LeakSanitizer cannot run under ptrace (no other build reads the variable).
  (umask 000 && ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 exec strace -f -qq --seccomp-bpf -o /dev/null \
    "${kept[@]}" -e trace=unlink,unlinkat -e inject=unlink,unlinkat:retval=0 \
    setpriv --reuid=$learner --regid=$learner --clear-groups env -u DISPLAY HOME="$root/home" XDG_DATA_HOME="$root/h" \
    QIV_TEST_LOG="$log" "$launch" "$tree") >"$root/out/run.log" 2>&1 &
  run_pid=$!
  pids+=("$run_pid")
  program_wait
  [ -n "$program" ] || fail "$attempt: the run ended without starting the program: $(cat "$root/out/run.log")"
  # strace ended at the test's end would leave the run going: its program's
  # end ends it.
  pids+=("$program")
  server=$(learner_server)
  [ -n "$server" ] || fail "$attempt: no X server of the learner's runs"
  [ "$(sed -n 's/^Umask:[[:space:]]*//p' "/proc/$server/status")" = 0077 ] ||
    fail "$attempt: the X server's umask is $(sed -n 's/^Umask:[[:space:]]*//p' "/proc/$server/status"), not 0077"
  made=$(find /tmp -user $learner -printf '%p %m\n' | sort)
  [ "$made" = "/tmp/server-20.xkm 600" ] || fail "$attempt: the learner's server made in /tmp: ${made:-nothing}"
  kill -TERM "$program"
  wait "$run_pid" || fail "$attempt: the run ended with $? after its program's end: $(cat "$root/out/run.log")"
  rm /tmp/server-20.xkm
  [ "$(listing)" = "$planted" ] || fail "$attempt: /tmp changed: $(diff <(echo "$planted") <(listing))"
  : >"$log"
else
  umask_said=" (the umask run skipped: strace may not trace a process here)"
fi

attempt="display 20's socket held by the other too"
hold_sockets 20 20
run_start
program_wait
[ -n "$program" ] || fail "$attempt: the run ended without starting the program: $(cat "$root/out/run.log")"
[ "$(tried)" = "20 21 " ] || fail "$attempt: the server was tried on $(tried), not on 20 then 21"
program_check 21
hold_end

attempt="the sockets of displays 20 to 35 held by the other too"
hold_sockets 20 35
status=0
as_learner env -u DISPLAY HOME="$root/home" XDG_DATA_HOME="$root/h" QIV_TEST_LOG="$log" "$launch" "$tree" \
  >"$root/out/run.log" 2>&1 || status=$?
said="run: the X server (Xvfb) did not start on any display from :0 to :35: 20 were taken in /tmp (the first by \
/tmp/server-0.xkm (owner uid $other)), on 16 another process held the display's abstract socket (the first \
@/tmp/.X11-unix/X20 (owner uid $other)); run on a display, or ask the machine's administrator to clear /tmp and end \
the processes that hold those sockets"
[ "$status" = 1 ] && [ "$(cat "$root/out/run.log")" = "$said" ] ||
  fail "$attempt: the run ended with $status, not refused in one line saying \"$said\": $(cat "$root/out/run.log")"
[ ! -s "$log" ] || fail "$attempt: the program started: $(cat "$log")"
[ ! -e "$data/.run.xauth" ] || fail "$attempt: the refused run left its key"
[ "$(grep -c '@/tmp/.X11-unix/X' /proc/net/unix)" = 16 ] || fail "$attempt: an X server of the run still listens"
hold_end
echo "learner_xvfb_test: passed$umask_said"
