// The walk of the data folder's path by descriptors (README.md, "The trust
// rule").
//
// Each name is opened relative to the folder before it, without following a
// link, and looked at once through that descriptor, so what is checked is
// what the walk goes on from: no name is looked up again between its check
// and its use. A folder is checked by the rule for folders above when the
// walk first looks into it (only a folder that passed is looked into, so no
// entry the walk meets can change but by the user or root); the folder the
// walk ends on, whatever link, "." or ".." led there, passes the data
// folder's own, stricter test, and is handed on open.
#include "app/launch/launch_walk.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <vector>

#include "app/launch/launch_entry.h"
#include "app/launch/launch_quote.h"

// The links a walk follows at most, as the kernel's own lookup does.
static const int kWalkLinksMax = 40;

static const char kWalkWayElsewhere[] = "set XDG_DATA_HOME to another folder";
static const char kWalkWayTrusted[] = "set XDG_DATA_HOME to a folder in a place only you and root can change";
static const char kWalkWayYours[] = "set XDG_DATA_HOME to a folder of yours";
static const char kWalkWayLinks[] = "mend the links, or set XDG_DATA_HOME to another folder";
static const char kWalkWayMove[] = "move it away, or set XDG_DATA_HOME to another folder";

// A folder of the walk's chain, held by an O_PATH descriptor and looked at once.
struct WalkFolder {
    int fd;
    std::string real;  // "" for "/"
    struct stat st;
    bool passed;       // looked into, having passed the rule for folders above
};

// A link whose target is being walked: it is on the chain of links while at
// least `rest` names are left once the name under way is taken (its target's
// names, the last of them maybe a link of its own, are ahead of the rest).
struct WalkLink {
    dev_t dev;
    ino_t ino;
    size_t rest;
};

// The walk under way.
struct WalkState {
    const char* path;               // the data folder as given
    std::vector<WalkFolder> chain;  // from "/" to the folder the walk stands in
    std::deque<std::string> todo;   // the names still to walk
    std::vector<WalkLink> links;    // the links being walked, outermost first
    int followed;                   // the links followed so far
    std::string* refusal;
};

static bool Walk_Refuse(WalkState* state, const std::string& fault, const std::string& way) {
    *state->refusal = "your folder " + fault + ": " + way;
    return false;
}

// A folder of the chain as the lines show it.
static std::string Walk_Shown(const std::string& real) { return LaunchQuote_Name(real.empty() ? "/" : real); }

// The data folder's path as given, as the lines show it.
static std::string Walk_Path(const WalkState* state) { return LaunchQuote_Name(state->path); }

static bool Walk_Trusted(uid_t uid) { return uid == geteuid() || uid == 0; }

// Puts the names of `text` (a path or a link's target) ahead of the walk, in
// their order; "." and empty names are no step.
static void Walk_Names(std::deque<std::string>* todo, const std::string& text) {
    std::vector<std::string> names;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('/', at);
        if (end == std::string::npos) end = text.size();
        std::string name = text.substr(at, end - at);
        if (!name.empty() && name != ".") names.push_back(name);
        at = end + 1;
    }
    todo->insert(todo->begin(), names.begin(), names.end());
}

// Steps back to the chain's first `keep` folders.
static void Walk_Back(WalkState* state, size_t keep) {
    while (state->chain.size() > keep) {
        close(state->chain.back().fd);
        state->chain.pop_back();
    }
}

// The rule for a folder the walk looks into: the user's or root's, written by
// neither group nor others, but that a sticky folder of root's (as /tmp) may
// be. A group's write bit fails a folder whoever is in the group: with an
// ACL those bits are its mask, which also bounds the users it names.
static bool Walk_AbovePasses(const struct stat& st) {
    if (!Walk_Trusted(st.st_uid)) return false;
    if (st.st_uid == 0 && (st.st_mode & S_ISVTX)) return true;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The chmod that takes the write bits of group and others off `mode`.
static std::string Walk_Chmod(mode_t mode) {
    return std::string("chmod ") + ((mode & S_IWGRP) ? "g" : "") + ((mode & S_IWOTH) ? "o" : "") + "-w";
}

// A folder the walk is to look into, by the rule above.
static bool Walk_Above(WalkState* state, const WalkFolder& folder) {
    const struct stat& st = folder.st;
    if (Walk_AbovePasses(st)) return true;
    const bool acl = LaunchEntry_Acl(folder.fd);
    // Only the words: whether the data folder is there yet, as the system
    // finds it by the path given.
    struct stat there;
    const std::string shown = Walk_Shown(folder.real);
    std::string fault = Walk_Path(state) +
                        (fstatat(AT_FDCWD, state->path, &there, 0) == 0 ? " is in " : " would be made in ") + shown +
                        " (owner " + std::to_string(st.st_uid) +
                        ((st.st_mode & (S_IWGRP | S_IWOTH)) == S_IWGRP ? ", group " + LaunchEntry_Group(st.st_gid) : "") + ", mode " +
                        LaunchEntry_Mode(st) + (acl ? ", an ACL" : "") + "), which another user may change";
    if (folder.real.empty()) return Walk_Refuse(state, fault, "ask the machine's administrator");
    if (st.st_uid != geteuid()) return Walk_Refuse(state, fault, kWalkWayTrusted);
    const std::string mend = (acl ? "setfacl -b " + shown + ", then " : "") + Walk_Chmod(st.st_mode) + " " + shown;
    return Walk_Refuse(state, fault, mend + ", or " + kWalkWayTrusted);
}

// The data folder's own test: the user's, written by neither group nor others.
static bool Walk_Own(WalkState* state, const WalkFolder& folder) {
    const struct stat& st = folder.st;
    if (st.st_uid != geteuid())
        return Walk_Refuse(state, Walk_Shown(folder.real) + " belongs to another user (uid " + std::to_string(st.st_uid) + ")",
                           "set XDG_DATA_HOME to a folder of your own");
    const std::string written = LaunchEntry_Written(folder.real.empty() ? "/" : folder.real, "", st, folder.fd);
    if (written.empty()) return true;
    *state->refusal = "your folder " + written + ", or " + kWalkWayElsewhere;
    return false;
}

// Opens `name` in the folder the walk stands in (which passed), making it 0700
// when it is missing, into *fd.
static bool Walk_Open(WalkState* state, const std::string& name, int* fd) {
    const WalkFolder& in = state->chain.back();
    std::string fault = Walk_Path(state) + " cannot be made in " + Walk_Shown(in.real);
    for (bool made = false;; made = true) {
        *fd = openat(in.fd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (*fd >= 0) return true;
        if (errno != ENOENT)
            return Walk_Refuse(state, Walk_Path(state) + " cannot be looked at in " + Walk_Shown(in.real) +
                                          " (" + strerror(errno) + ")", kWalkWayYours);
        if (made) return Walk_Refuse(state, fault + ": " + LaunchQuote_Name(in.real + "/" + name) + " is not there once made",
                                     kWalkWayElsewhere);
        if (mkdirat(in.fd, name.c_str(), 0700) != 0 && errno != EEXIST)
            return Walk_Refuse(state, fault + " (" + strerror(errno) + ")", kWalkWayYours);
    }
}

// Follows the link `at` (looked at as `st` through `fd`): its target's names
// ahead of the walk, from the folder it stands in or, for an absolute target,
// from "/".
static bool Walk_Link(WalkState* state, int fd, const struct stat& st, const std::string& link) {
    const std::string path = Walk_Path(state), at = LaunchQuote_Name(link);
    if (!Walk_Trusted(st.st_uid))
        return Walk_Refuse(state, path + " goes through " + at + ", a link of another user's (uid " +
                                      std::to_string(st.st_uid) + ")", kWalkWayTrusted);
    while (!state->links.empty() && state->todo.size() < state->links.back().rest) state->links.pop_back();
    for (const WalkLink& link : state->links) {
        if (link.dev == st.st_dev && link.ino == st.st_ino)
            return Walk_Refuse(state, path + " goes through a loop of links (at " + at + ")", kWalkWayLinks);
    }
    if (++state->followed > kWalkLinksMax)
        return Walk_Refuse(state, path + " goes through too many links (more than " +
                                      std::to_string(kWalkLinksMax) + ", at " + at + ")", kWalkWayLinks);
    char target[PATH_MAX];
    ssize_t got = readlinkat(fd, "", target, sizeof target);
    if (got < 0 || got == (ssize_t)sizeof target)
        return Walk_Refuse(state, path + " goes through " + at + ", a link whose target cannot be read (" +
                                      (got < 0 ? strerror(errno) : "too long") + ")", kWalkWayElsewhere);
    std::string text(target, (size_t)got);
    if (text.find('\n') != std::string::npos)
        return Walk_Refuse(state, path + " goes through " + at + ", a link whose target holds a line end",
                           kWalkWayElsewhere);
    if (text[0] == '/') Walk_Back(state, 1);
    state->links.push_back({st.st_dev, st.st_ino, state->todo.size()});
    Walk_Names(&state->todo, text);
    return true;
}

// One name of the walk: a step into a folder, a link followed, or a refusal.
static bool Walk_Step(WalkState* state, const std::string& name) {
    WalkFolder& in = state->chain.back();
    if (!in.passed && !Walk_Above(state, in)) return false;
    in.passed = true;
    int fd;
    if (!Walk_Open(state, name, &fd)) return false;
    WalkFolder next = {fd, in.real + "/" + name, {}, false};
    if (fstat(fd, &next.st) != 0) {
        close(fd);
        return Walk_Refuse(state, Walk_Path(state) + " cannot be looked at: " + LaunchQuote_Name(next.real) + " (" +
                                      strerror(errno) + ")", kWalkWayElsewhere);
    }
    if (S_ISDIR(next.st.st_mode)) {
        state->chain.push_back(next);
        return true;
    }
    if (S_ISLNK(next.st.st_mode)) {
        bool followed = Walk_Link(state, fd, next.st, next.real);
        close(fd);
        return followed;
    }
    close(fd);
    const std::string kind = LaunchEntry_Kind(next.st), entry = LaunchQuote_Name(next.real);
    if (state->todo.empty())
        return Walk_Refuse(state, Walk_Path(state) + " is " + entry + ", a " + kind + ", not a folder",
                           kWalkWayMove);
    return Walk_Refuse(state, Walk_Path(state) + " goes through " + entry + ", which is a " + kind +
                                  ", not a folder", kWalkWayMove);
}

// Opens the folder the walk ended on for reading, and finds it the same.
static bool Walk_Hand(WalkState* state, LaunchWalk* walk) {
    const WalkFolder& end = state->chain.back();
    std::string shown = Walk_Shown(end.real);
    int dir = openat(end.fd, ".", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0)
        return Walk_Refuse(state, shown + " cannot be opened (" + strerror(errno) + ")",
                           std::string("chmod u+rwx it, or ") + kWalkWayElsewhere);
    struct stat st;
    if (fstat(dir, &st) != 0 || st.st_dev != end.st.st_dev || st.st_ino != end.st.st_ino) {
        close(dir);
        return Walk_Refuse(state, shown + " changed while it was checked", "start again");
    }
    *walk = {dir, end.real.empty() ? "/" : end.real, st.st_dev, st.st_ino};
    return true;
}

// The walk's first folder, /, opened and looked at; false (errno kept,
// nothing left open) when it cannot be.
static bool Walk_Root(WalkState* state) {
    WalkFolder root = {open("/", O_PATH | O_DIRECTORY | O_CLOEXEC), "", {}, false};
    if (root.fd < 0 || fstat(root.fd, &root.st) != 0) {
        const int error = errno;
        if (root.fd >= 0) close(root.fd);
        errno = error;
        return false;
    }
    state->chain.push_back(root);
    return true;
}

// A ".." of the way: back to the folder above, never above /.
static void Walk_Up(WalkState* state) { Walk_Back(state, state->chain.size() > 1 ? state->chain.size() - 1 : 1); }

static bool Walk_Run(WalkState* state, LaunchWalk* walk) {
    std::string path = state->path;
    if (path.find('\n') != std::string::npos) return Walk_Refuse(state, Walk_Path(state) + " holds a line end", kWalkWayElsewhere);
    if (path.empty() || path[0] != '/')
        return Walk_Refuse(state, Walk_Path(state) + " is not an absolute path", kWalkWayElsewhere);
    if (!Walk_Root(state))
        return Walk_Refuse(state, Walk_Path(state) + " cannot be checked: / cannot be looked at (" + strerror(errno) + ")",
                           "ask the machine's administrator");
    Walk_Names(&state->todo, path);
    while (!state->todo.empty()) {
        std::string name = state->todo.front();
        state->todo.pop_front();
        if (name == "..") {
            Walk_Up(state);
        } else if (!Walk_Step(state, name)) {
            return false;
        }
    }
    return Walk_Own(state, state->chain.back()) && Walk_Hand(state, walk);
}

bool LaunchWalk_Take(const char* path, LaunchWalk* walk, std::string* refusal) {
    WalkState state = {path, {}, {}, {}, 0, refusal};
    bool taken = Walk_Run(&state, walk);
    Walk_Back(&state, 0);
    return taken;
}

// A link of the data folder whose target is being judged: the walk's state,
// the link as the lines show it, and whether the way has come to its end.
struct WalkTarget {
    WalkState walk;
    std::string shown;
    bool ended;
    std::string data;  // the data folder's real path, for a link of the personal files; else ""
};

static void Walk_TargetFault(WalkTarget* target, const std::string& fault, const std::string& way) {
    *target->walk.refusal = target->shown + " is a link " + fault + ": " + way;
}

// What the way ends on (looked at: `st`, open as `fd`, its real path
// `real`), judged as an entry of the data folder.
static void Walk_TargetEnd(WalkTarget* target, int fd, const struct stat& st, const std::string& real) {
    target->ended = true;
    const std::string shown = Walk_Shown(real);
    if (st.st_uid != geteuid()) {
        Walk_TargetFault(target, "to " + shown + ", which belongs to another user (uid " + std::to_string(st.st_uid) + "), not to you",
                         "remove the link");
        return;
    }
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
        // A personal file kept outside the data folder, which the
        // narrowing does not reach, is the user's alone or refused.
        const bool inside = real == target->data || real.rfind(target->data + "/", 0) == 0;
        if (target->data.empty() || inside || (st.st_mode & (S_IRWXG | S_IRWXO)) == 0) return;
        Walk_TargetFault(target, "to " + shown + ", outside your folder, which others may read (mode " + LaunchEntry_Mode(st) + ")",
                         "chmod go-rwx " + shown + ", or remove the link");
        return;
    }
    const bool acl = LaunchEntry_Acl(fd);
    Walk_TargetFault(target, "to " + shown + ", which " + LaunchEntry_Writers(st.st_mode, st.st_gid, acl) +
                                 " may write (mode " + LaunchEntry_Mode(st) + (acl ? ", an ACL" : "") + ")",
                     (acl ? "setfacl -b " + shown + ", then " : std::string()) + "chmod go-w " + shown +
                         ", or remove the link");
}

// A link met on the way (looked at: `st`, open as `fd`): its target's
// names ahead of the rest, from "/" for an absolute one.
static void Walk_TargetLink(WalkTarget* target, int fd, const struct stat& st, const std::string& real) {
    WalkState* state = &target->walk;
    if (!Walk_Trusted(st.st_uid)) {
        Walk_TargetFault(target, "through " + Walk_Shown(real) + ", a link of another user's (uid " +
                                     std::to_string(st.st_uid) + ")", "remove the link");
        return;
    }
    // A loop of links is followed until the count runs out.
    if (++state->followed > kWalkLinksMax) {
        Walk_TargetFault(target, "through too many links (more than " + std::to_string(kWalkLinksMax) + ", at " +
                                     Walk_Shown(real) + ")", "remove the link");
        return;
    }
    char text[PATH_MAX];
    ssize_t got = readlinkat(fd, "", text, sizeof text);
    if (got < 0 || got == (ssize_t)sizeof text) {
        Walk_TargetFault(target, "through " + Walk_Shown(real) + ", whose target cannot be read (" +
                                     (got < 0 ? strerror(errno) : "too long") + ")", "remove the link");
        return;
    }
    if (text[0] == '/') Walk_Back(state, 1);
    Walk_Names(&state->todo, std::string(text, (size_t)got));
}

// The way stops at `name` of the folder `in` (nothing there, or a file
// where a folder goes): it leads nowhere, unless another user may make
// the name there (a folder others may write, a sticky one of root's too).
static void Walk_TargetNowhere(WalkTarget* target, const WalkFolder& in, const std::string& name) {
    target->ended = true;
    if ((in.st.st_mode & (S_IWGRP | S_IWOTH)) == 0) return;
    Walk_TargetFault(target, "to " + LaunchQuote_Name(in.real + "/" + name) + ", which another user may make in " +
                                 Walk_Shown(in.real) + " (owner " + std::to_string(in.st.st_uid) + ", mode " +
                                 LaunchEntry_Mode(in.st) + ")",
                     "remove the link");
}

// One name of the way to the target.
static void Walk_TargetStep(WalkTarget* target, const std::string& name) {
    WalkState* state = &target->walk;
    WalkFolder& in = state->chain.back();
    if (!in.passed && !Walk_AbovePasses(in.st)) {
        const bool acl = LaunchEntry_Acl(in.fd);
        Walk_TargetFault(target, "through " + Walk_Shown(in.real) + " (owner " + std::to_string(in.st.st_uid) + ", mode " +
                                     LaunchEntry_Mode(in.st) + (acl ? ", an ACL" : "") + "), which another user may change",
                         "remove the link");
        return;
    }
    in.passed = true;
    WalkFolder next = {openat(in.fd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC), in.real + "/" + name, {}, false};
    if (next.fd < 0 && errno == ENOENT) {
        Walk_TargetNowhere(target, in, name);
        return;
    }
    if (next.fd < 0 || fstat(next.fd, &next.st) != 0) {
        Walk_TargetFault(target, "whose way cannot be looked at (" + LaunchQuote_Name(next.real) + ": " + strerror(errno) + ")",
                         "remove the link");
        if (next.fd >= 0) close(next.fd);
        return;
    }
    if (S_ISDIR(next.st.st_mode)) {
        state->chain.push_back(next);
        return;
    }
    if (S_ISLNK(next.st.st_mode))
        Walk_TargetLink(target, next.fd, next.st, next.real);
    else if (state->todo.empty())
        Walk_TargetEnd(target, next.fd, next.st, next.real);
    else
        Walk_TargetNowhere(target, in, name);
    close(next.fd);
}

std::string LaunchWalk_Link(const std::string& link, const std::string& data, bool personal) {
    std::string fault;
    WalkTarget target = {{link.c_str(), {}, {}, {}, 0, &fault}, LaunchQuote_Name(link), false, personal ? data : ""};
    WalkState* state = &target.walk;
    if (!Walk_Root(state)) {
        Walk_TargetFault(&target, std::string("whose way cannot be looked at (/: ") + strerror(errno) + ")", "remove the link");
        return fault;
    }
    Walk_Names(&state->todo, link);
    while (fault.empty() && !target.ended && !state->todo.empty()) {
        const std::string name = state->todo.front();
        state->todo.pop_front();
        if (name == "..")
            Walk_Up(state);
        else
            Walk_TargetStep(&target, name);
    }
    // A way that ends on a folder: the folder judged as the entry.
    const WalkFolder& end = state->chain.back();
    if (fault.empty() && !target.ended) Walk_TargetEnd(&target, end.fd, end.st, end.real);
    Walk_Back(state, 0);
    return fault;
}
