// The tally of file calls (file_tally.h).
#include "platform/file_tally.h"

#include <string>

#include "platform/file_host.h"

// Keeps two running totals of file calls: a path is folded and searched for the folded watch text,
// and the outcome decides whether the second total moves along with the first.
static PlatFileTally gFileTally = {0, 0};
static std::string gFileTallyWatch;

void PlatFileTally_Watch(const char* text) {
    gFileTallyWatch.clear();
    for (const char* p = text; p != nullptr && *p != 0; p++) gFileTallyWatch += (char)FileLetter_Fold((unsigned char)*p);
}

PlatFileTally PlatFileTally_Take() { return gFileTally; }

bool FileTally_Watched(const char* path) {
    // An empty watch text has to return early, since find would match it in every path.
    if (gFileTallyWatch.empty() || path == nullptr) return false;
    std::string folded;
    for (const char* p = path; *p != 0; p++) folded += (char)FileLetter_Fold((unsigned char)*p);
    return folded.find(gFileTallyWatch) != std::string::npos;
}

void FileTally_One(bool watched) {
    gFileTally.calls++;
    if (watched) gFileTally.watched++;
}

bool FileTally_Path(const char* path) {
    bool watched = FileTally_Watched(path);
    FileTally_One(watched);
    return watched;
}
