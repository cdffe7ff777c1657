// The private group of the trust rule: a folder of the user's private group
// may be group-writable, since nobody but the user is in that group.
//
// That holds only where the machine's users and groups are all in its own
// files: a directory service (or systemd's dynamic users) may give a process
// a group no file lists, so there every group-writable folder is another
// group's. The files are read directly, every line of them: a later line of
// the same gid gives its members that gid as surely as the first.
#include "app/launch/launch_group.h"

#include <ctype.h>
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <string_view>
#include <vector>

static const char kGroupSwitchPath[] = "/etc/nsswitch.conf";
static const char kGroupFilePath[] = "/etc/group";
static const char kGroupUserPath[] = "/etc/passwd";

// The whole file at `path`; false when it cannot be read (errno says why).
static bool LaunchGroup_Read(const char* path, std::string* text) {
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    text->clear();
    char buf[8192];
    ssize_t got;
    while ((got = read(fd, buf, sizeof buf)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int saved = errno;
            close(fd);
            errno = saved;
            return false;
        }
        text->append(buf, (size_t)got);
    }
    close(fd);
    return true;
}

// The lines of `text`, without their line ends.
static std::vector<std::string_view> LaunchGroup_Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

// The pieces of `text` between `sep`s (an empty text has one empty piece).
static std::vector<std::string_view> LaunchGroup_Split(std::string_view text, char sep) {
    std::vector<std::string_view> pieces;
    for (;;) {
        size_t end = text.find(sep);
        pieces.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return pieces;
        text = text.substr(end + 1);
    }
}

// The whitespace-separated words of `text`.
static std::vector<std::string_view> LaunchGroup_Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while ((at = text.find_first_not_of(" \t\r", at)) != std::string_view::npos) {
        size_t end = text.find_first_of(" \t\r", at);
        words.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
        at = end;
    }
    return words;
}

// A decimal id field, as the files write it; false for anything else.
static bool LaunchGroup_Id(std::string_view field, unsigned long* id) {
    if (field.empty() || field.size() > 10) return false;
    *id = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return false;
        *id = *id * 10 + (unsigned long)(c - '0');
    }
    return true;
}

// Whether nsswitch.conf's databases of users and groups name the files
// alone ("files", or "compat", which reads the same files). A database it
// does not name is read from the files, as it is without the file; any
// other word (a service, an action) is taken as a source the files miss.
static bool LaunchGroup_FilesOnly() {
    std::string text;
    if (!LaunchGroup_Read(kGroupSwitchPath, &text)) return errno == ENOENT;
    for (std::string_view line : LaunchGroup_Lines(text)) {
        line = line.substr(0, line.find('#'));
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::vector<std::string_view> names = LaunchGroup_Words(line.substr(0, colon));
        if (names.size() != 1) continue;
        std::string name(names[0]);
        for (char& c : name) c = (char)tolower((unsigned char)c);
        if (name != "passwd" && name != "group" && name != "initgroups") continue;
        for (std::string_view word : LaunchGroup_Words(line.substr(colon + 1))) {
            if (word != "files" && word != "compat") return false;
        }
    }
    return true;
}

// The lines of the file at `path` split into fields, into *rows (pointing into
// *text); false when it cannot be read.
static bool LaunchGroup_Rows(const char* path, std::string* text,
                             std::vector<std::vector<std::string_view>>* rows) {
    if (!LaunchGroup_Read(path, text)) return false;
    rows->clear();
    for (std::string_view line : LaunchGroup_Lines(*text)) {
        if (!line.empty()) rows->push_back(LaunchGroup_Split(line, ':'));
    }
    return true;
}

// Whether a line is whole and of the file itself: compat's "+" and "-" lines
// pull entries from elsewhere.
static bool LaunchGroup_Whole(const std::vector<std::string_view>& row) {
    return row.size() >= 4 && !row[0].starts_with('+') && !row[0].starts_with('-');
}

// Whether `gid` is the primary gid of the user's own /etc/passwd line (the
// first of its uid) and of no other line; the user's name into *user.
static bool LaunchGroup_Alone(gid_t gid, std::string* user) {
    std::string text;
    std::vector<std::vector<std::string_view>> rows;
    if (!LaunchGroup_Rows(kGroupUserPath, &text, &rows)) return false;
    const std::vector<std::string_view>* own = nullptr;
    unsigned long id;
    for (const std::vector<std::string_view>& row : rows) {
        if (!LaunchGroup_Whole(row)) return false;
        if (LaunchGroup_Id(row[2], &id) && id == (unsigned long)geteuid()) {
            own = &row;
            break;
        }
    }
    if (own == nullptr || !LaunchGroup_Id((*own)[3], &id) || id != (unsigned long)gid) return false;
    for (const std::vector<std::string_view>& row : rows) {
        if (&row == own) continue;
        if (!LaunchGroup_Id(row[3], &id) || id == (unsigned long)gid) return false;
    }
    user->assign((*own)[0]);
    return true;
}

bool LaunchGroup_Private(gid_t gid) {
    std::string user;
    if (!LaunchGroup_FilesOnly() || !LaunchGroup_Alone(gid, &user)) return false;
    std::string text;
    std::vector<std::vector<std::string_view>> rows;
    if (!LaunchGroup_Rows(kGroupFilePath, &text, &rows)) return false;
    bool named = false;
    unsigned long id;
    for (const std::vector<std::string_view>& row : rows) {
        if (!LaunchGroup_Whole(row) || !LaunchGroup_Id(row[2], &id)) return false;
        if (id != (unsigned long)gid) continue;
        if (row[0] != user) return false;
        for (std::string_view member : LaunchGroup_Split(row[3], ',')) {
            if (!member.empty() && member != user) return false;
        }
        named = true;
    }
    return named;
}

std::string LaunchGroup_Name(gid_t gid) {
    std::string text;
    std::vector<std::vector<std::string_view>> rows;
    unsigned long id;
    if (LaunchGroup_Rows(kGroupFilePath, &text, &rows)) {
        for (const std::vector<std::string_view>& row : rows) {
            if (row.size() >= 3 && LaunchGroup_Id(row[2], &id) && id == (unsigned long)gid)
                return std::string(row[0]);
        }
    }
    return std::to_string((unsigned long)gid);
}
