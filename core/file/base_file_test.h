// Test-only fault injection of the file layer. Every call that changes the
// disk or makes a change last is a point: each physical write of the layer
// (a data or journal write, a size or time change, a copy), and every
// create, rename, delete and sync of a file or of its folder, the syncs the
// platform makes inside a rename or a replace included. The crash-safety
// tests make the n-th point fail, end the process right after it, or cut
// the power there, and then check that every file is whole. The power cut
// also sees the writes the platform is asked for outside the layer, which
// are no points.
#pragma once

#define BASE_FAULT_NONE 0
#define BASE_FAULT_FAIL 1  // the n-th point fails
#define BASE_FAULT_STOP 2  // the process ends right after the n-th point, every change on the disk
// A full disk from the n-th point on: every write of bytes, size change and
// copy fails; syncs, time changes, creates, renames and deletes still work.
#define BASE_FAULT_FULL 3
// A disk that keeps failing: every point from the n-th on fails, syncs,
// time changes, creates, renames and deletes included.
#define BASE_FAULT_BROKEN 4

// Sets the fault and restarts the count and the list of points (mode
// BASE_FAULT_NONE: none, the points still counted and named).
void BaseFileFault_TestSet(int mode, int n);
// Beside the fault set (after BaseFileFault_TestSet): the points it fails
// are refused as the system refuses a call with errno error (EACCES,
// EPERM, EROFS ...), read by the platform as it reads the system's; 0, as
// BaseFileFault_TestSet leaves it, a disk error (on a full disk, no room).
void BaseFileFault_TestErrno(int error);
// Points counted since the last BaseFileFault_TestSet.
int BaseFileFault_TestCount();

// Beside the fault set (after BaseFileFault_TestSet): the power goes right
// after the n-th point. What no sync made last is lost as a power cut may
// lose it, chosen change by change by seed (not 0): each write, size change
// and time change of a file since that file's last sync is kept, dropped or
// kept in part at 512-byte sectors; each create, rename and delete in a
// folder since that folder's last sync, and each folder made or removed
// there, is kept or undone (a rename undone leaves the old name, a file or
// folder made and not folder-synced vanishes; a rename across two folders
// lasts once both are synced). Folders made and removed are no points.
// Then the process ends as BASE_FAULT_STOP ends it.
void BaseFileFault_TestCut(int n, unsigned seed);
// The power cut set and not come yet comes now (the action it was set for
// has returned); nothing when none is set.
void BaseFileFault_TestCutNow();

// The reads of the layer, counted and named apart from the points (the
// points keep their numbers).
enum BaseReadKind {
    BASE_READ_PAGE = 1,  // a page of a held write loaded with the file's content
    BASE_READ_HELD,      // any other read through a transaction
    BASE_READ_JOURNAL,   // the file's bytes read for a journal: the old bytes a commit keeps
    BASE_READ_PLAIN,     // a read of a handle the layer opened outside any transaction
};
// Beside the fault set (after BaseFileFault_TestSet): the n-th read of kind
// fails (kind 0: none).
void BaseFileFault_TestRead(int kind, int n);
// Reads of kind counted since the last BaseFileFault_TestSet.
int BaseFileFault_TestReads(int kind);
// The program path of the file of the n-th read of kind (from 1); 0 past
// the last.
int BaseFileFault_TestReadPath(int kind, int n, const char** path);

// The kinds of point.
enum BaseFaultKind {
    BASE_POINT_DATA = 1,     // a write of a stored file's bytes
    BASE_POINT_JOURNAL,      // a write of a journal's bytes ("*.journal")
    BASE_POINT_SYNC,         // a file's bytes synced
    BASE_POINT_FOLDER_SYNC,  // a folder synced
    BASE_POINT_SIZE,         // a file's end moved
    BASE_POINT_TIME,         // a file's last-write time set
    BASE_POINT_COPY,         // a file copied by the host
    BASE_POINT_CREATE,       // a file made, or emptied by its creation
    BASE_POINT_RENAME,       // a file renamed, over another or not
    BASE_POINT_DELETE,       // a file deleted
};

// The n-th point (from 1) since the last BaseFileFault_TestSet: its kind
// (BaseFaultKind) and the program path of the file it changes (a folder
// sync: the path whose folder; a copy or a rename: its source). 0 past the
// last; a path not known (a file opened before the fault layer first
// watched) is "".
int BaseFileFault_TestPoint(int n, int* kind, const char** path);
// The kind's name in the tests' messages ("data write", "folder sync" ...).
const char* BaseFileFault_KindName(int kind);
