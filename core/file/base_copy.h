// A copy kept in memory of a file's bytes, or of answers read from it, for
// a caller that asks the same of the file again and again. The owner keeps
// what it read; the record here keeps which file that stands for and the
// file's stamp taken right before the read (core/file/base_file.h). The copy is
// trusted only while the stamp holds: a file changed, replaced or cut since
// the read is read again, even a change made within the unit of the disk's
// times (BaseFileStamp_Same). The stamp is looked at on every ask, or for
// a copy asked through BaseCopyMessage_Sure once per message handled.
#pragma once

#include "core/file/base_file.h"

struct BaseCopy {
    char path[MAX_PATH];        // the file the copy stands for; empty: nothing held
    BaseFileStamp stamp;        // taken right before the read
    unsigned long long message;  // the message being handled at the last look (platform/msg_serial.h); 0: none
};

// Reads the file at path into the owner's copy; 0 when the read failed.
typedef int (*BaseCopyLoad)(const char* path, void* owner);

// 1 when the owner's copy stands for the file at path as it is now: held
// for path (letter case aside) with the file's stamp unchanged, or else
// read anew by load. 0, the copy dropped, when the file is missing or the
// load failed. Does not report.
int BaseCopy_Sure(BaseCopy* copy, const char* path, BaseCopyLoad load, void* owner);
// As BaseCopy_Sure, for a copy whose callers ask it the same again and
// again while one message is handled (a screen's panels): a copy looked at
// while the message being handled now is trusted without a new look; the
// next message looks again, so a change made by another program between
// two messages is seen. A timer message trusts a copy looked at for an
// earlier message, so that an idle program touches no file of the
// learner's, until it is to store (BaseCopyMessage_Look). Outside a message
// every call looks. The copies of one file share the message's look: the
// first that looks takes the file's stamp, the others asked in the same
// message compare with it, so a message looks at each file once however
// many copies stand for it; a transaction's end on the file makes the next
// ask look again. A write this program makes to the file while a message
// is handled is the owner's to follow in its copy or to drop it for.
int BaseCopyMessage_Sure(BaseCopy* copy, const char* path, BaseCopyLoad load, void* owner);
// The message being handled is to store what it reads: on a timer message,
// every copy asked from now to the message's end looks at its file first,
// as for any other message; nothing is written from a copy a tick trusted
// unlooked. Does nothing on other messages, which look already.
void BaseCopyMessage_Look();
// As BaseCopyMessage_Look for this copy alone: its next ask looks at its
// file, the other copies a tick trusts stay unlooked. For a timer's step
// that acts on one file only (a screen's library it plays from), so that
// the files it does not touch are not looked at for it.
void BaseCopyMessage_Again(BaseCopy* copy);
// 1 while the copy is held for path, without a look at the file: for an
// owner that follows its own writes into the copy.
int BaseCopy_Kept(const BaseCopy* copy, const char* path);
void BaseCopy_Drop(BaseCopy* copy);
// For a copy that follows writes held by a transaction: from now on it is
// dropped at the end of every transaction on its file that left the file
// as it was (a failed commit, an abort), since such writes never reached
// the file while its stamp still holds. The copy lives for the run (a
// module's own). 0 when no more copies can be watched (eight), reported.
int BaseCopy_Watch(BaseCopy* copy);
