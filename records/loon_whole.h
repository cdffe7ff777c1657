// Whether a learner's study can be kept: the checks every login makes on
// the personal file before the learner studies (the file reads, it is
// whole, and a transaction can commit beside it), the learner's message
// when one fails, and the one message of a session whose later writes to
// the personal file fail.
#pragma once

// What the checks of a personal file found.
enum LoonWholeKind {
    LOON_WHOLE_OK = 0,
    LOON_WHOLE_UNREAD,  // missing, or its name field cannot be read (empty, cut, held by another program)
    LOON_WHOLE_BROKEN,  // not the container's size, or a table's header or records outside its region
    LOON_WHOLE_UNSAVED, // no journal can be made beside it: "\User\" read-only, or the disk full
};

// 1 when the personal file (bare name) has the container's size and each of
// its nine tables has its header, first-record position, record length and
// no more records than its region holds. Reads only. Does not report.
int LoonUserWhole_Test(const char* fileName, int* whole);
// The first check that fails, in the order of LoonWholeKind; reads only.
int LoonUserWhole_Kind(const char* fileName);
// The learner's message for a failed check (text holds 256 bytes): names
// the file and says that study is not recorded until it is mended. Empty
// for LOON_WHOLE_OK.
void LoonWhole_Text(int kind, const char* fileName, char* text, int size);
// The checks of a login: when one fails, its message is shown (title given
// by the caller) and 0 comes back, and the file must not be logged in. On
// success its damaged records are said and mended (loon_mend.h), and a new
// session begins: its first failed store will be shown again.
int LoonUserLogin_Sure(const char* fileName, const char* title);

// ---- failed stores of the session ----
// Forgets what the last session noted (a new start of the program).
void LoonStoreFail_Forget();
// Installed as the file layer's hook of failed stores: a failure on the
// logged-in user's file is kept, with its cause (BaseStoreFail_Cause), for
// LoonStoreFail_Show, which names the cause.
void LoonStoreFail_Note(const char* path);
// Shows the kept failure once per session as a message box (called from
// the frame's timer step and at exit, where no operation is half done).
// 1 when a box was shown.
int LoonStoreFail_Show();
