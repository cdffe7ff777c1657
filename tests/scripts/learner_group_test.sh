#!/usr/bin/env bash
# The private-group rule in a whole set-up of the launcher (qiv_launch with
# QIV_RUN_SETUP_ONLY=1), as learners of raw uids whose names and groups
# are lines of the test's own /etc/passwd and /etc/group (copies bound in a
# mount namespace of its own, with an nsswitch.conf that reads them):
#   - below a folder of the learner's own group, mode 775, the set-up is
#     taken when that group is private (of the learner's name, no other
#     member, no other user's primary group) and refused in one line naming
#     the folder and its group when a member is another user, when a
#     later line gives the gid to another user, or when another user has
#     it as primary group; nothing is written where it is refused;
#   - a data folder of the learner's that it may not write is said to be
#     that, not another's.
# The walk's chains themselves are tested in C++ (tests/app/launch/).
# Root, else skipped (77).
#
#   learner_group_test.sh LAUNCHER STAND_IN
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/other_users.sh"
source "$here/scratch_tree.sh"
launch=$1 stand_in=$2
users_root_need learner_group_test
users_namespace_enter "$0" "$@"
root=$(mktemp -d /tmp/qgr.XXXXXX)
trap 'cd /; rm -rf "$root"' EXIT
fail() {
  echo "learner_group_test: $*"
  exit 1
}
chmod 755 "$root"
users_files_bind "$root/etc" || fail "could not bind copies of the user files"
# uid|name|the group lines of its gid, and of others that name it
learners=(
  "4001|qivown|qivown:x:4001:"
  "4003|qivwide|qivwide:x:4003:qivother"
  "4004|qivlate|qivlate:x:4004:;qivlater:x:4004:qivother"
  "4005|qivtwin|qivtwin:x:4005:"
)
users_line_add passwd "qivother:x:4002:4002::/nonexistent:/bin/sh"
users_line_add group "qivother:x:4002:"
users_line_add passwd "qivtwo:x:4006:4005::/nonexistent:/bin/sh"
for learner in "${learners[@]}"; do
  IFS='|' read -r uid name lines <<<"$learner"
  users_line_add passwd "$name:x:$uid:$uid::$root/home:/bin/sh"
  IFS=';' read -r -a lines <<<"$lines"
  for line in "${lines[@]}"; do users_line_add group "$line"; done
done
tree=$root/b
scratch_tree_stand_in "$tree" "$stand_in"
chmod -R a+rX "$tree"
mkdir -m 777 "$root/home"

setup() {  # UID FOLDER: status into status, output into setup.log
  status=0
  as_uid "$1" "$1" env HOME="$root/home" XDG_DATA_HOME="$2" QIV_RUN_SETUP_ONLY=1 "$launch" "$tree" \
    >"$root/setup.log" 2>&1 || status=$?
}
for learner in "${learners[@]}"; do
  IFS='|' read -r uid name _ <<<"$learner"
  c=$root/c-$name
  mkdir -m 775 "$c"
  chown "$uid:$uid" "$c"
  setup "$uid" "$c"
  if [ "$name" = qivown ]; then
    [ "$status" = 0 ] && [ ! -s "$root/setup.log" ] && cmp -s "$tree/program/Licenses.txt" "$c/orvanta/Licenses.txt" ||
      fail "the set-up below a folder of $name's private group ended with $status: $(cat "$root/setup.log")"
  else
    [ "$status" = 1 ] && [ "$(wc -l <"$root/setup.log")" = 1 ] &&
      grep -qF "run: your folder $c/orvanta would be made in $c (owner $uid, group $name, mode 775), which another user may change" "$root/setup.log" ||
      fail "the set-up below a folder of $name's group, not private, ended with $status: $(cat "$root/setup.log")"
    [ -z "$(ls -A "$c")" ] || fail "the refused set-up of $name wrote into $c: $(ls -A "$c")"
  fi
done
# A data folder of the learner's that it may not write: said as that, not
# as another's.
c=$root/c-read
mkdir -m 700 "$c" "$c/orvanta"
chmod 500 "$c/orvanta"
chown 4001:4001 "$c" "$c/orvanta"
setup 4001 "$c"
[ "$status" = 1 ] && [ "$(cat "$root/setup.log")" = "run: your folder $c/orvanta cannot be written (mode 500): chmod u+w it, or set XDG_DATA_HOME to another folder" ] ||
  fail "the set-up in a read-only folder of the learner's ended with $status: $(cat "$root/setup.log")"
echo "learner_group_test: passed (${#learners[@]} groups of a learner's name)"
