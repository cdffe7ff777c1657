#pragma once
#include <sys/stat.h>

#include <string>

// The entries of the data folder, each opened relative to a folder already
// checked (openat with O_NOFOLLOW) and looked at through that descriptor:
// an entry the set-up keeps, compares, copies into or runs is the user's and
// of the kind expected, else refused in one line naming it and the way out.
// Names are relative to the data folder ("Module/Font"); `data` is the data
// folder's real path, for the lines.

// The kind of an entry in the refusals' words: "regular file", "regular
// empty file", "directory", "symbolic link", "fifo", "socket", "character
// special file", "block special file".
const char* LaunchEntry_Kind(const struct stat& st);

// An entry's mode as the refusals say it (octal: "755").
std::string LaunchEntry_Mode(const struct stat& st);

// Opens `name` in `dir` with O_PATH | O_NOFOLLOW and looks at it: the
// descriptor, or -1 with errno (ENOENT when nothing is there).
int LaunchEntry_Look(int dir, const char* name, struct stat* st);

// The process's own link to what the descriptor `fd` stands for
// (/proc/self/fd/FD), which names that entry whatever its name is now.
std::string LaunchEntry_Link(int fd);

// Opens what the O_PATH descriptor `path` stands for with `flags`, through
// that link, never by its name again.
int LaunchEntry_Reopen(int path, int flags);

// The name of the group `gid` as the system's own lookup gives it, else
// its number.
std::string LaunchEntry_Group(gid_t gid);

// Whether the entry the descriptor `fd` (O_PATH will do) stands for has an
// access ACL: its group bits are then the ACL's mask, which bounds what
// the users and groups it names may do.
bool LaunchEntry_Acl(int fd);

// The fault of an entry `name` (stat `st`, standing in the folder
// `parent`) another user owns: "" when it is the user's. A folder the user
// cannot empty is for the machine's administrator to remove.
std::string LaunchEntry_Owner(const std::string& data, const std::string& name, const struct stat& st, int parent);

// Who besides the user may write an entry of the mode `mode` and group
// `gid` (with an access ACL: `acl`, whose mask its group bits are), in a
// line's words: "others", "its group G", "whom its ACL names"; "" for
// nobody.
std::string LaunchEntry_Writers(mode_t mode, gid_t gid, bool acl);

// The fault of an entry `name` (stat `st`, open as `fd`) that its group or
// others may write, whoever the group is: "" when only the user may.
std::string LaunchEntry_Written(const std::string& data, const std::string& name, const struct stat& st, int fd);

// The entries of a folder judged one by one before any of them is taken:
// the first of another user's (which ends the look), and how many of the
// user's own its group or others may write.
struct LaunchJudged {
    std::string owner;    // the first fault that ends the look (another user's entry, a link to what the
                          // rule refuses), "" for none
    int written;          // the user's entries its group or others may write
    std::string first;    // the first of them, as shown, and its mode
    std::string mode;
    bool acl;             // one of them has an access ACL
};

// Judges `name` (stat `st`) of the folder `parent`, below the folder `root`
// (shown as `shown`); "" names `root` itself. False once another user's
// entry is found.
bool LaunchEntry_Judge(int parent, const std::string& shown, const std::string& name, const struct stat& st,
                       LaunchJudged* judged);

// The one line of what was judged (after its caller's words), with one way
// out for every entry its group or others may write; "" when all passed.
std::string LaunchEntry_Said(const LaunchJudged& judged, const std::string& shown);

// Opens the folder `path` of the data folder `dir` (O_RDONLY | O_DIRECTORY):
// every name of it a real folder of the user's that no other may write, a
// missing one made (FileMode_New: 0700) when `make`. -1 with
// *refusal set, or with errno ENOENT and *refusal empty when a name is
// missing and not to be made.
int LaunchEntry_Folder(int dir, const std::string& path, bool make, const std::string& data, std::string* refusal);

// The fault of a file `name` (stat `st`) the set-up reads or keeps: "" when
// it is a regular file of the user's.
std::string LaunchEntry_File(const std::string& data, const std::string& name, const struct stat& st);

// The folder part of a relative name ("" for none) and its last name.
std::string LaunchEntry_Parent(const std::string& name);
std::string LaunchEntry_Base(const std::string& name);
