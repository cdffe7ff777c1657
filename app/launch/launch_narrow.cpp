#include "app/launch/launch_narrow.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/launch/launch_copy.h"
#include "app/launch/launch_entry.h"
#include "app/launch/launch_quote.h"
#include "app/launch/launch_tree.h"

// The bits that give group and others anything.
static const mode_t kNarrow_Others = S_IRWXG | S_IRWXO;
// More files to copy than this are said before the copying.
static const int kNarrow_Few = 10;

// The entries of one kind narrowed: how many, the first as shown with its
// mode before.
struct NarrowCount {
    int count;
    std::string first;
};

struct NarrowDone {
    NarrowCount folders, files;
};

static void Narrow_Count(NarrowCount* count, const std::string& shown, const struct stat& st) {
    if (count->count++ == 0) count->first = LaunchQuote_Name(shown) + ", mode " + LaunchEntry_Mode(st);
}

static std::string Narrow_Fault(const char* what, const std::string& shown) {
    return std::string("could not ") + what + " " + LaunchQuote_Name(shown) + " (" + std::strerror(errno) + ")";
}

// The entry `name` (the walk's name) of `parent` opened with `flags`,
// found to be the one the walk looked at (`st`).
static int Narrow_Open(int parent, const std::string& name, int flags, const struct stat& st) {
    return LaunchTree_Open(parent, LaunchEntry_Base(name).c_str(), flags, st);
}

// The folder open as `fd` (looked at: `st`, shown as `shown`) without the
// bits of group and others, by its descriptor.
static bool Narrow_Folder(int fd, const struct stat& st, const std::string& shown, NarrowDone* done, std::string* fault) {
    if ((st.st_mode & kNarrow_Others) == 0) return true;
    if (fchmod(fd, st.st_mode & 07777 & ~kNarrow_Others) != 0) {
        *fault = Narrow_Fault("change the mode of", shown);
        return false;
    }
    Narrow_Count(&done->folders, shown, st);
    return true;
}

// The file `name` (in `parent`, looked at: `st`) replaced by a copy of
// itself with its owner's bits alone, times kept.
static bool Narrow_File(int parent, const std::string& name, const struct stat& st, const std::string& shown,
                        NarrowDone* done, std::string* fault) {
    int fd = Narrow_Open(parent, name, O_RDONLY | O_NONBLOCK, st);
    if (fd < 0) {
        *fault = Narrow_Fault("read", shown);
        return false;
    }
    bool copied = LaunchCopy_File(fd, st, st.st_mode & S_IRWXU, parent, LaunchEntry_Base(name), &st, true, shown, fault);
    close(fd);
    if (copied) Narrow_Count(&done->files, shown, st);
    return copied;
}

// A file the narrowing makes anew: a regular file with a bit of others,
// not a working copy of the launcher's own.
static bool Narrow_Copied(const std::string& name, const struct stat& st) {
    return S_ISREG(st.st_mode) && (st.st_mode & kNarrow_Others) != 0 && !LaunchCopy_Working(LaunchEntry_Base(name));
}

// The files below the data folder (open: `data`) to be made anew: how
// many, and their bytes.
static bool Narrow_Measure(int data, int* files, long long* bytes, std::string* fault) {
    auto visit = [&](int, const std::string& name, const struct stat& st, std::string*) {
        if (Narrow_Copied(name, st)) ++*files, *bytes += st.st_size;
        return true;
    };
    return LaunchTree_Walk(data, visit, fault);
}

// Every folder and file below the data folder (open: `data`) narrowed,
// every working copy a crash left removed.
static bool Narrow_Below(int data, const std::string& shown, NarrowDone* done, std::string* fault) {
    auto visit = [&](int parent, const std::string& name, const struct stat& st, std::string* stepFault) {
        const std::string entry = shown + "/" + name;
        if (S_ISREG(st.st_mode) && LaunchCopy_Working(LaunchEntry_Base(name))) {
            if (unlinkat(parent, LaunchEntry_Base(name).c_str(), 0) == 0 || errno == ENOENT) return true;
            *stepFault = Narrow_Fault("remove the working copy", entry);
            return false;
        }
        if (Narrow_Copied(name, st)) return Narrow_File(parent, name, st, entry, done, stepFault);
        if (!S_ISDIR(st.st_mode) || (st.st_mode & kNarrow_Others) == 0) return true;
        int fd = Narrow_Open(parent, name, O_RDONLY | O_DIRECTORY, st);
        if (fd < 0) {
            *stepFault = Narrow_Fault("open the folder", entry);
            return false;
        }
        bool narrowed = Narrow_Folder(fd, st, entry, done, stepFault);
        close(fd);
        return narrowed;
    };
    return LaunchTree_Walk(data, visit, fault);
}

// "N folders (the first F, mode M)", in the line's words.
static std::string Narrow_Part(const NarrowCount& count, const char* one, const char* many) {
    if (count.count == 1) return std::string("1 ") + one + " (" + count.first + ")";
    return std::to_string(count.count) + " " + many + " (the first " + count.first + ")";
}

static std::string Narrow_Said(const NarrowDone& done, const std::string& shown) {
    if (done.folders.count == 0 && done.files.count == 0) return "";
    std::string parts;
    if (done.folders.count > 0) parts = Narrow_Part(done.folders, "folder", "folders");
    if (done.folders.count > 0 && done.files.count > 0) parts += " and ";
    if (done.files.count > 0) parts += Narrow_Part(done.files, "file", "files");
    return "made " + LaunchQuote_Name(shown) + " yours alone: " + parts +
           " had bits for group or others, now taken off" +
           (done.files.count > 0 ? " (each file replaced by a fresh copy of itself)" : "");
}

// An amount of bytes as the line says it: "12 KB", "3.4 MB".
static std::string Narrow_Bytes(long long bytes) {
    char text[32];
    if (bytes < 1024 * 1024)
        std::snprintf(text, sizeof text, "%lld KB", (bytes + 1023) / 1024);
    else
        std::snprintf(text, sizeof text, "%.1f MB", (double)bytes / (1024.0 * 1024.0));
    return text;
}

bool LaunchNarrow_Run(int data, const std::string& shown, void (*say)(const std::string& line), std::string* said,
                      std::string* refusal) {
    said->clear();
    NarrowDone done = {};
    std::string fault;
    struct stat st;
    int files = 0;
    long long bytes = 0;
    bool narrowed = Narrow_Measure(data, &files, &bytes, &fault);
    if (narrowed && files > kNarrow_Few)
        say("making " + std::to_string(files) + " files of " + LaunchQuote_Name(shown) + " anew (" +
            Narrow_Bytes(bytes) + "), as their modes let group or others open them");
    if (narrowed && fstat(data, &st) != 0) {
        fault = Narrow_Fault("look at", shown);
        narrowed = false;
    }
    narrowed = narrowed && Narrow_Folder(data, st, shown, &done, &fault) && Narrow_Below(data, shown, &done, &fault);
    if (narrowed) *said = Narrow_Said(done, shown);
    if (!narrowed) *refusal = "could not make " + LaunchQuote_Name(shown) + " yours alone: " + fault;
    return narrowed;
}
