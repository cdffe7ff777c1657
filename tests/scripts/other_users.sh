# Sourced by the tests of the launcher that act as other users. They use
# raw uids and gids, never accounts of the machine: no test adds or
# removes a user or a group line. Where a test needs names and group lines
# (the private-group rule reads /etc/group and /etc/passwd), it runs in a
# mount namespace of its own with copies of those files, and of an
# nsswitch.conf that takes users and groups from them, bound over the real
# ones. Both need root: without it a test says it is skipped (77).
#
#   users_root_need TEST                 exits 77 unless root may act as another uid and mount
#   users_namespace_enter SCRIPT ARG...  the test run again in a mount namespace of its own
#   users_files_bind FOLDER              copies of the user files made in FOLDER and bound
#   users_line_add passwd|group LINE     a line added to the bound copy
#   as_uid UID GIDS COMMAND...           COMMAND as UID, of group GIDS' first, with the rest as its
#                                        other groups (GIDS: "4001" or "4001,4007")

users_root_need() {  # TEST
  if [ "$EUID" != 0 ] || ! setpriv --reuid=4001 --regid=4001 --clear-groups true 2>/dev/null ||
    ! unshare --mount true 2>/dev/null; then
    echo "$1: skipped: it must run as root, to act as other uids in a mount namespace of its own"
    exit 77
  fi
}

users_namespace_enter() {  # SCRIPT ARG...
  [ -z "${QIV_TEST_USERS_NS:-}" ] || return 0
  exec unshare --mount --propagation private env QIV_TEST_USERS_NS=1 bash "$@"
}

users_files_bind() {  # FOLDER
  local name
  users_folder=$1
  mkdir -p "$users_folder"
  cp /etc/passwd /etc/group "$users_folder/"
  printf 'passwd: files\ngroup: files\nshadow: files\n' >"$users_folder/nsswitch.conf"
  chmod 644 "$users_folder/passwd" "$users_folder/group" "$users_folder/nsswitch.conf"
  mount --make-rprivate /
  for name in passwd group nsswitch.conf; do
    mount --bind "$users_folder/$name" "/etc/$name" || return 1
  done
}

users_line_add() {  # passwd|group LINE
  printf '%s\n' "$2" >>"$users_folder/$1"
}

as_uid() {  # UID GIDS COMMAND...
  local uid=$1 gids=$2 groups=--clear-groups
  shift 2
  [ "${gids#*,}" = "$gids" ] || groups=--groups=${gids#*,}
  setpriv --reuid="$uid" --regid="${gids%%,*}" "$groups" "$@"
}
