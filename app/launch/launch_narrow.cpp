#include "app/launch/launch_narrow.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "app/launch/launch_copy.h"
#include "app/launch/launch_entry.h"
#include "app/launch/launch_lease.h"
#include "app/launch/launch_quote.h"
#include "app/launch/launch_tree.h"

// The bits that give group and others anything.
static const mode_t kNarrow_Others = S_IRWXG | S_IRWXO;
// More files to copy than this are said before the copying.
static const int kNarrow_Few = 10;
// The mark of this version's first whole making of the folder.
static const char kNarrow_Mark[] = ".made-whole";
// The locks, whose holders LaunchLock asks about: never made anew here.
static const char* const kNarrow_Locks[] = {".run.lock", "Qiv.lock"};

// What becomes of a regular file of the data folder.
enum NarrowKind {
    kNarrow_Pass,     // a lock, or no regular file
    kNarrow_Working,  // a crash's working copy of the launcher's own form: removed
    kNarrow_Bits,     // a bit for group or others: made anew
    kNarrow_Whole,    // the first whole making: made anew
    kNarrow_Ask,      // asked of the kernel: made anew when another open file holds it
};

// The entries of one kind done: how many, the first as shown (with its
// mode before, where that is what the line says).
struct NarrowCount {
    int count;
    std::string first;
};

struct NarrowDone {
    NarrowCount folders, bits, held, whole;
    int programs;        // of the files with bits, the program's (made from the build)
    std::string silent;  // why leases said nothing here, "" when they answered
};

// The pass's view of the folder: its program files, the whole making, and
// what it found.
struct NarrowPass {
    std::set<std::string> own;
    bool whole;
    LaunchFree* free;
    NarrowDone done;
    std::string stop;  // a line that refuses the start as it stands, "" while none
};

void LaunchFree_Close(LaunchFree* free) {
    for (auto& [name, fd] : *free) close(fd);
    free->clear();
}

static void Narrow_Count(NarrowCount* count, const std::string& first) {
    if (count->count++ == 0) count->first = first;
}

static std::string Narrow_WithMode(const std::string& shown, const struct stat& st) {
    return LaunchQuote_Name(shown) + ", mode " + LaunchEntry_Mode(st);
}

static std::string Narrow_Fault(const char* what, const std::string& shown) {
    return std::string("could not ") + what + " " + LaunchQuote_Name(shown) + " (" + std::strerror(errno) + ")";
}

static NarrowKind Narrow_Kind(const std::string& name, const struct stat& st, bool whole) {
    if (!S_ISREG(st.st_mode)) return kNarrow_Pass;
    if (LaunchCopy_Working(LaunchEntry_Base(name))) return kNarrow_Working;
    for (const char* lock : kNarrow_Locks)
        if (name == lock) return kNarrow_Pass;
    if ((st.st_mode & kNarrow_Others) != 0) return kNarrow_Bits;
    return whole ? kNarrow_Whole : kNarrow_Ask;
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
    Narrow_Count(&done->folders, Narrow_WithMode(shown, st));
    return true;
}

// Every folder below the data folder narrowed, before any file is opened.
static bool Narrow_Folders(int data, const std::string& shown, NarrowDone* done, std::string* fault) {
    auto visit = [&](int parent, const std::string& name, const struct stat& st, std::string* stepFault) {
        if (!S_ISDIR(st.st_mode) || (st.st_mode & kNarrow_Others) == 0) return true;
        const std::string entry = shown + "/" + name;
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

// Where a process of the user's own writes the held file open as `fd`:
// the refusal (what it writes after the file is made anew would be lost).
static bool Narrow_Written(int fd, const std::string& entry, std::string* stop) {
    std::string command;
    const pid_t writer = LaunchLease_Writer(fd, &command);
    if (writer == 0) return false;
    *stop = LaunchQuote_Name(entry) + " is open for writing in process " + std::to_string(writer) + " (" +
            LaunchQuote_Name(command) + "), one of yours: close it there, then start again";
    return true;
}

// The file `name` open as `fd` asked of the kernel: *held when another
// open file holds it, *kept when it is a program file to be trusted as it
// is (its descriptor then kept for the refresh). False with the line that
// stops the start.
static bool Narrow_Ask(int fd, const std::string& name, const std::string& entry, NarrowKind kind, NarrowPass* pass,
                       bool* held, bool* kept) {
    std::string why;
    *held = *kept = false;
    switch (LaunchLease_Ask(fd, &why)) {
        case kLaunchLease_Free:
            *kept = kind == kNarrow_Ask && pass->own.count(name) != 0;
            if (*kept) (*pass->free)[name] = fd;
            return true;
        case kLaunchLease_Silent:
            if (pass->done.silent.empty()) pass->done.silent = why;
            return true;
        case kLaunchLease_Held:
            *held = true;
            return !Narrow_Written(fd, entry, &pass->stop);
        case kLaunchLease_Fault:
            break;
    }
    pass->stop = "could not ask the kernel who holds " + LaunchQuote_Name(entry) + " (" + std::strerror(errno) +
                 "): start again";
    return false;
}

// The regular file `name` (in `parent`, looked at: `st`) of `kind` asked
// of the kernel, then made anew where its kind or a holder asks for it: a
// copy of itself, or, one of the program's, left to the refresh to make
// from the build.
static bool Narrow_File(int parent, const std::string& name, const struct stat& st, NarrowKind kind, NarrowPass* pass,
                        const std::string& entry, std::string* fault) {
    int fd = Narrow_Open(parent, name, O_RDONLY | O_NONBLOCK, st);
    if (fd < 0) {
        *fault = Narrow_Fault("read", entry);
        return false;
    }
    bool held = false, kept = false;
    bool done = Narrow_Ask(fd, name, entry, kind, pass, &held, &kept);
    if (done && kind == kNarrow_Bits) Narrow_Count(&pass->done.bits, Narrow_WithMode(entry, st));
    if (done && kind == kNarrow_Bits && pass->own.count(name) != 0) pass->done.programs++;
    if (done && kind == kNarrow_Whole) Narrow_Count(&pass->done.whole, LaunchQuote_Name(entry));
    if (done && kind == kNarrow_Ask && held) Narrow_Count(&pass->done.held, LaunchQuote_Name(entry));
    if (done && (kind != kNarrow_Ask || held) && pass->own.count(name) == 0)
        done = held ? LaunchCopy_Held(fd, st, st.st_mode & S_IRWXU, parent, LaunchEntry_Base(name), entry, fault)
                    : LaunchCopy_File(fd, st, st.st_mode & S_IRWXU, parent, LaunchEntry_Base(name), &st, true, entry,
                                      fault);
    if (!kept) close(fd);
    return done;
}

// Before anything is changed: no file is held for writing by a process of
// the user's own (the same ask as the pass's, which finds such a process
// again should one begin to write meanwhile); and the learner's files to
// be copied counted, how many and their bytes.
static bool Narrow_Check(int data, const std::string& shown, NarrowPass* pass, int* files, long long* bytes,
                         std::string* fault) {
    auto visit = [&](int parent, const std::string& name, const struct stat& st, std::string* stepFault) {
        const std::string entry = shown + "/" + name;
        const NarrowKind kind = Narrow_Kind(name, st, pass->whole);
        if (kind == kNarrow_Pass || kind == kNarrow_Working) return true;
        if ((kind == kNarrow_Bits || kind == kNarrow_Whole) && pass->own.count(name) == 0) {
            ++*files;
            *bytes += st.st_size;
        }
        int fd = Narrow_Open(parent, name, O_RDONLY | O_NONBLOCK, st);
        if (fd < 0) {
            *stepFault = Narrow_Fault("read", entry);
            return false;
        }
        bool held = false, kept = false;
        bool free = Narrow_Ask(fd, name, entry, kNarrow_Pass, pass, &held, &kept);
        close(fd);
        return free;
    };
    return LaunchTree_Walk(data, visit, fault);
}

// Every file below the data folder dealt with by its kind.
static bool Narrow_Files(int data, const std::string& shown, NarrowPass* pass, std::string* fault) {
    auto visit = [&](int parent, const std::string& name, const struct stat& st, std::string* stepFault) {
        const std::string entry = shown + "/" + name;
        const NarrowKind kind = Narrow_Kind(name, st, pass->whole);
        if (kind == kNarrow_Pass) return true;
        if (kind != kNarrow_Working) return Narrow_File(parent, name, st, kind, pass, entry, stepFault);
        if (unlinkat(parent, LaunchEntry_Base(name).c_str(), 0) == 0 || errno == ENOENT) return true;
        *stepFault = Narrow_Fault("remove the working copy", entry);
        return false;
    };
    return LaunchTree_Walk(data, visit, fault);
}

// "N folders (the first F, mode M)", in the line's words.
static std::string Narrow_Part(const NarrowCount& count, const char* one, const char* many) {
    if (count.count == 1) return std::string("1 ") + one + " (" + count.first + ")";
    return std::to_string(count.count) + " " + many + " (the first " + count.first + ")";
}

static std::string Narrow_Modes(const NarrowDone& done, const std::string& shown) {
    std::string parts;
    if (done.folders.count > 0) parts = Narrow_Part(done.folders, "folder", "folders");
    if (done.folders.count > 0 && done.bits.count > 0) parts += " and ";
    if (done.bits.count > 0) parts += Narrow_Part(done.bits, "file", "files");
    return "made " + LaunchQuote_Name(shown) + " yours alone: " + parts +
           " had bits for group or others, now taken off" +
           (done.bits.count == 0       ? ""
            : done.programs == 0 ? " (each file replaced by a fresh copy of itself)"
                                 : " (each file replaced by a fresh copy: yours of itself, the program's from the build)");
}

static std::string Narrow_Held(const NarrowCount& held, const std::string& shown) {
    if (held.count == 1)
        return "made 1 file of " + LaunchQuote_Name(shown) + " anew, as another process held it open (" + held.first + ")";
    return "made " + std::to_string(held.count) + " files of " + LaunchQuote_Name(shown) +
           " anew, as other processes held them open (the first " + held.first + ")";
}

static std::vector<std::string> Narrow_Said(const NarrowDone& done, const std::string& shown) {
    std::vector<std::string> said;
    if (done.folders.count > 0 || done.bits.count > 0) said.push_back(Narrow_Modes(done, shown));
    if (done.held.count > 0) said.push_back(Narrow_Held(done.held, shown));
    if (done.whole.count > 0)
        said.push_back("made " + std::to_string(done.whole.count) + " files of " + LaunchQuote_Name(shown) +
                       " anew once, as a folder an earlier version of the program used: no reader of that time keeps "
                       "any of them");
    if (!done.silent.empty())
        said.push_back("the kernel cannot tell here who holds the files of " + LaunchQuote_Name(shown) + " (" +
                       done.silent + "): the program's own files are made anew from the build at each start");
    return said;
}

// The line before a copying of more than a few files.
static void Narrow_Before(const std::string& shown, const NarrowPass& pass, int files, long long bytes,
                          void (*say)(const std::string& line)) {
    if (files <= kNarrow_Few) return;
    say("making " + std::to_string(files) + " files of " + LaunchQuote_Name(shown) + " anew (" + LaunchCopy_Amount(bytes) +
        (pass.whole ? "), once for a folder an earlier version of the program used"
                    : "), as their modes let group or others open them"));
}

bool LaunchNarrow_Run(int data, const std::string& shown, const std::vector<std::string>& own, bool whole,
                      void (*say)(const std::string& line), LaunchFree* free, std::vector<std::string>* said,
                      std::string* refusal) {
    said->clear();
    NarrowPass pass{std::set<std::string>(own.begin(), own.end()), whole, free, {}, ""};
    std::string fault;
    struct stat st;
    int files = 0;
    long long bytes = 0;
    LaunchLease_Begin();
    bool narrowed = Narrow_Check(data, shown, &pass, &files, &bytes, &fault);
    pass.done.silent.clear();
    if (narrowed && fstat(data, &st) != 0) {
        fault = Narrow_Fault("look at", shown);
        narrowed = false;
    }
    narrowed = narrowed && Narrow_Folder(data, st, shown, &pass.done, &fault) &&
               Narrow_Folders(data, shown, &pass.done, &fault);
    if (narrowed) Narrow_Before(shown, pass, files, bytes, say);
    narrowed = narrowed && Narrow_Files(data, shown, &pass, &fault);
    LaunchLease_End();
    // Where leases say nothing no program file is trusted as it is.
    if (!narrowed || !pass.done.silent.empty()) LaunchFree_Close(free);
    if (narrowed) *said = Narrow_Said(pass.done, shown);
    if (!narrowed)
        *refusal = !pass.stop.empty() ? pass.stop : "could not make " + LaunchQuote_Name(shown) + " yours alone: " + fault;
    return narrowed;
}

bool LaunchNarrow_Whole(int data) {
    struct stat st;
    return fstatat(data, kNarrow_Mark, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode);
}

bool LaunchNarrow_Mark(int data, const std::string& shown, std::string* refusal) {
    std::string fault;
    if (LaunchCopy_Text("", data, kNarrow_Mark, kNarrow_Mark, &fault)) return true;
    *refusal = "could not mark " + LaunchQuote_Name(shown) + " as made anew: " + fault;
    return false;
}
