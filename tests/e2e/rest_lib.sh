# Shared by the real-window tests that count a program's wake-ups at rest
# (sourced, after xvfb_lib.sh): every span of rest is judged, so a program
# that wakes in bursts fails in the span of its burst.
#
#   e2e_rest_threads PID          each thread's id, voluntary context switches, ms waited for a CPU, name; one a line
#   e2e_rest_judge PID CHECK      judges three spans of 2 s; sets rest_spans, and rest_failure when false
#
# CHECK BEFORE AFTER reads two lists of e2e_rest_threads, prints the span's
# wake-ups and is false when a thread woke more than its bound. A span over
# the bound fails the test, unless the program's threads waited for a CPU
# for a quarter of the span or more: the machine's load, not the program,
# kept it from resting, so that span is set aside and one more is counted,
# at most three times in all.

e2e_rest_spans=3
e2e_rest_spare=3
e2e_rest_overloaded_ms=500

# The kernel's schedstat gives the nanoseconds a thread ran and waited on
# the run queue; status its voluntary switches, each one a wake-up.
e2e_rest_threads() {  # PID
  local task switches waited
  for task in /proc/"$1"/task/*; do
    switches=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$task/status" 2>/dev/null)
    waited=$(awk '{print int($2 / 1000000)}' "$task/schedstat" 2>/dev/null)
    echo "${task##*/} ${switches:-0} ${waited:-0} $(cat "$task/comm" 2>/dev/null)"
  done
}

# The ms all threads waited for a CPU between two lists (a thread that came
# in between counts from 0).
e2e_rest_waited() {  # BEFORE AFTER
  awk 'NR == FNR { was[$1] = $3; next } { ms += $3 - was[$1] } END { print ms + 0 }' "$1" "$2"
}

e2e_rest_judge() {  # PID CHECK
  local pid=$1 check=$2 judged=0 spans=0 woken waited
  rest_spans=""
  rest_failure=""
  while [ "$judged" -lt "$e2e_rest_spans" ]; do
    if [ "$spans" -ge $((e2e_rest_spans + e2e_rest_spare)) ]; then
      rest_failure="could not be judged: the machine's load kept it from resting in $((spans - judged)) of $spans spans of 2 s:$rest_spans"
      return 1
    fi
    e2e_rest_threads "$pid" >"$scratch/rest_before"
    sleep 2  # the span of rest the wake-ups are counted over
    e2e_rest_threads "$pid" >"$scratch/rest_after"
    spans=$((spans + 1))
    waited=$(e2e_rest_waited "$scratch/rest_before" "$scratch/rest_after")
    if woken=$("$check" "$scratch/rest_before" "$scratch/rest_after"); then
      judged=$((judged + 1))
      rest_spans="${rest_spans:+$rest_spans;}$woken"
      continue
    fi
    rest_spans="${rest_spans:+$rest_spans;}$woken (waited $waited ms for a CPU)"
    if [ "$waited" -lt "$e2e_rest_overloaded_ms" ]; then
      rest_failure="woke too often in span $spans of 2 s, not kept waiting by the machine:$rest_spans"
      return 1
    fi
  done
}
