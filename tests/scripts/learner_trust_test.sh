#!/usr/bin/env bash
# The trust rule of run.sh's set-up (learner_folder_walk of
# scripts/learner_folder.sh) over chains of folders and links, walked as a
# learner of the test's own (a user and its private group, made and
# removed here), with root and nobody as the others:
#   - a table of chains, each taken (the real path it leads to, the
#     folders it lacked made 700) or refused (the words of the refusal);
#   - a full set-up as that learner below a folder its private group may
#     write, and the same refused for a learner whose group of its name
#     has another member; a data folder of the learner's it may not write
#     is said to be that.
# It makes users: skipped (77) where it cannot (not root, no useradd).
#
#   learner_trust_test.sh STAND_IN
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
script=$here/../../scripts/learner_folder.sh
source "$here/scratch_tree.sh"
stand_in=$1
nobody=65534
if [ "$EUID" != 0 ] || ! command -v useradd >/dev/null || ! command -v gpasswd >/dev/null; then
  echo "learner_trust_test: skipped: it must run as root, with useradd, to make a learner of its own"
  exit 77
fi
# The learner, of a private group; another, whose group of its name has
# nobody as a member too. Named after this process, so that two runs of
# the test (two build trees) never share them.
user=qivu$$ other=qivv$$
users_remove() {
  local name
  for name in "$user" "$other"; do
    ! id "$name" >/dev/null 2>&1 || userdel "$name" >/dev/null 2>&1 || true
    ! getent group "$name" >/dev/null || groupdel "$name" >/dev/null 2>&1 || true
  done
}
root=$(mktemp -d /tmp/qtr.XXXXXX)
end() {
  cd /
  rm -rf "$root"
  users_remove
}
trap end EXIT
fail() {
  echo "learner_trust_test: $*"
  exit 1
}
# The user database is locked while another program changes it: tried
# again a few times.
retried() {  # COMMAND...
  local try
  for try in 1 2 3 4 5 6 7 8 9 10; do
    "$@" 2>"$root/users.log" && return 0
    grep -qi lock "$root/users.log" || break
    sleep 0.2
  done
  cat "$root/users.log"
  return 1
}
users_remove
for name in "$user" "$other"; do
  retried groupadd "$name" && retried useradd -M -N -g "$name" -d "$root/home" -s /bin/sh "$name" ||
    fail "could not make the user $name"
done
retried gpasswd -a nobody "$other" >/dev/null || fail "could not make nobody a member of $other"
chmod 755 "$root"

# The walk of PATH as NAME: "taken REAL" or "refused FAULT: WAY".
walk() {  # NAME PATH
  setpriv --reuid="$1" --regid="$1" --init-groups bash -c 'source "$1" && if learner_folder_walk "$2"; then
    echo "taken $learner_walk_path"; else echo "refused $learner_fault: $learner_way"; fi' walk "$script" "$2"
}

# Each case: who walks (u the learner, v the other), what root makes in a
# fresh folder c of the learner's ($u and $v the users, $n nobody), the
# path walked below c, and what it gives: "taken" and the real path below
# c, or "refused" and words its refusal holds ($c the folder).
u=$user v=$other n=$nobody
cases=(
  "u|mkdir -m 1777 s|s/orvanta|taken s/orvanta"
  "u|mkdir -m 1777 s && chown $n s|s/orvanta|refused would be made in \$c/s (owner $n, mode 1777), which another user may change"
  "u|mkdir -m 775 g && chgrp nogroup g|g/orvanta|refused would be made in \$c/g (owner 0, group nogroup, mode 775)"
  "u|mkdir -m 775 g && chown $u:$u g|g/orvanta|taken g/orvanta"
  "v|chown $v . && mkdir -m 775 g && chown $v:$v g|g/orvanta|refused would be made in \$c/g (owner $(id -u $v), group $v, mode 775)"
  "u|mkdir -m 755 o && chown $n o|o/orvanta|refused would be made in \$c/o (owner $n, mode 755)"
  "u|mkdir -m 700 d && chown $u d && ln -s d l && chown -h $u l|l/orvanta|taken d/orvanta"
  "u|mkdir -m 700 d && chown $u d && ln -s \$c/d l|l/orvanta|taken d/orvanta"
  "u|mkdir -m 700 d && chown $u d && ln -s d l && chown -h $n l|l/orvanta|refused goes through \$c/l, a link of another user's (uid $n)"
  "u|mkdir -m 777 w && mkdir -m 700 d && chown $u d && ln -s ../d w/l|w/l/orvanta|refused in \$c/w (owner 0, mode 777), which another user may change"
  "u|mkdir -m 777 w && mkdir -m 700 w/d && chown $u w/d && ln -s w/d l|l/orvanta|refused would be made in \$c/w (owner 0, mode 777)"
  "u|ln -s a b && ln -s b a|a/orvanta|refused goes through a loop of links"
  "u|:|m/n/orvanta|taken m/n/orvanta"
  "u|mkdir -m 700 d d/e && chown $u d d/e && ln -s d/e l|l/../orvanta|taken d/orvanta"
  "u|touch f|f/orvanta|refused goes through \$c/f, which is a regular empty file, not a folder: move it away"
  "u|mkdir -m 755 r|r/orvanta|refused cannot be made in \$c/r (Permission denied): set XDG_DATA_HOME to a folder of yours"
  "u|mkdir -m 700 orvanta && chown $n orvanta|orvanta|refused \$c/orvanta belongs to another user (uid $n): set XDG_DATA_HOME to a folder of your own"
  "u|mkdir -m 770 orvanta && chown $u:$u orvanta|orvanta|taken orvanta"
  "u|mkdir -m 770 orvanta && chown $u:nogroup orvanta|orvanta|refused \$c/orvanta may be written by its group nogroup (mode 770), not yours alone: chmod go-w it"
)
for case in "${cases[@]}"; do
  IFS='|' read -r who make below expected <<<"$case"
  c=$root/c
  rm -rf "$c"
  mkdir -m 700 "$c"
  chown "$user" "$c"
  (cd "$c" && c=$c eval "$make") || fail "could not make the case $make"
  [ "$who" = u ] && walker=$user || walker=$other
  got=$(walk "$walker" "$c/$below")
  expected=${expected//\$c/$c}
  case $expected in
    "taken "*)
      [ "$got" = "taken $c/${expected#taken }" ] || fail "$make, $below: $got, not $expected" ;;
    *) [[ $got = "refused "*"${expected#refused }"* ]] || fail "$make, $below: \"$got\", not \"$expected\"" ;;
  esac
done
# What a walk made is the learner's, mode 700.
c=$root/c
rm -rf "$c"
mkdir -m 700 "$c"
chown "$user" "$c"
[ "$(walk "$user" "$c/m/n/orvanta")" = "taken $c/m/n/orvanta" ] || fail "the walk did not make m/n/orvanta"
[ "$(stat -c '%U %a' "$c/m" "$c/m/n" "$c/m/n/orvanta" | sort -u)" = "$user 700" ] ||
  fail "the walk made folders of $(stat -c '%U %a' "$c/m" "$c/m/n" "$c/m/n/orvanta" | sort -u | tr '\n' ' ')"

# ---- a full set-up below a folder of the learner's private group ----
tree=$root/b
scratch_tree_stand_in "$tree" "$stand_in"
chmod -R a+rX "$tree"
for who in "$user" "$other"; do
  rm -rf "$c"
  mkdir -m 775 "$c"
  chown "$who:$who" "$c"
  status=0
  setpriv --reuid="$who" --regid="$who" --init-groups env HOME="$root/home" XDG_DATA_HOME="$c" QIV_RUN_SETUP_ONLY=1 \
    bash "$script" learner_folder_run "$tree" >"$root/setup.log" 2>&1 || status=$?
  if [ "$who" = "$user" ]; then
    [ "$status" = 0 ] && [ ! -s "$root/setup.log" ] && cmp -s "$tree/program/Licenses.txt" "$c/orvanta/Licenses.txt" ||
      fail "the set-up below a folder of the learner's private group ended with $status: $(cat "$root/setup.log")"
  else
    [ "$status" = 1 ] && grep -qF "would be made in $c (owner $(id -u "$other"), group $other, mode 775), which another user may change" "$root/setup.log" ||
      fail "the set-up below a folder of a group with another member ended with $status: $(cat "$root/setup.log")"
  fi
done
# A data folder of the learner's that it may not write: said as that, not
# as another's.
rm -rf "$c"
mkdir -m 700 "$c" "$c/orvanta"
chmod 500 "$c/orvanta"
chown "$user:$user" "$c" "$c/orvanta"
status=0
setpriv --reuid="$user" --regid="$user" --init-groups env HOME="$root/home" XDG_DATA_HOME="$c" QIV_RUN_SETUP_ONLY=1 \
  bash "$script" learner_folder_run "$tree" >"$root/setup.log" 2>&1 || status=$?
[ "$status" = 1 ] && [ "$(cat "$root/setup.log")" = "run: your folder $c/orvanta cannot be written (mode 500): chmod u+w it, or set XDG_DATA_HOME to another folder" ] ||
  fail "the set-up in a read-only folder of the learner's ended with $status: $(cat "$root/setup.log")"
echo "learner_trust_test: passed (${#cases[@]} chains)"
