// Working helpers of the library modules: putting a finished new file in
// the place of an old one in one crash-safe step, the text lines of exports
// and developer dumps, and the wait cursor of long library jobs.
#pragma once

#include "platform/win_types.h"

// Puts the bytes of newPath in the place of path, then deletes newPath.
// When path exists its content is replaced as one transaction of the file
// layer, so an interruption leaves it either old or new; when it does not,
// newPath is renamed to it. Fails, with path unchanged, when either step
// fails; newPath is deleted in every case.
int GnawFileNew_Replace(const char* newPath, const char* path);

// Calls visit for the name of every library file "*.vub" of "\Sentence\"
// in the order of the folder search (names the search rejects are left
// out); a visit that answers 0 ends the walk. 1 when the walk ran to its
// end, 0 when a visit ended it.
typedef int (*GnawVubVisitFunc)(const char* name, void* data);
int GnawVubName_Walk(GnawVubVisitFunc visit, void* data);

// Writes the text and CR LF at the file's current position.
int GnawTextLine_Write(HANDLE file, const char* line);

// The wait cursor while a library job runs, the arrow again after it.
void GnawWaitCursor_Show();
void GnawArrowCursor_Show();
