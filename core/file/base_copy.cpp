// Copies kept in memory, trusted by their file's stamp.
#include "core/file/base_copy.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "core/func.h"
#include "platform/msg_serial.h"

int BaseCopy_Kept(const BaseCopy* copy, const char* path) {
    return copy->path[0] != 0 && strcasecmp(copy->path, path) == 0;
}

void BaseCopy_Drop(BaseCopy* copy) { *copy = BaseCopy{}; }

// The copy held for the file whose stamp is now: kept, or read anew.
static int BaseCopy_Hold(BaseCopy* copy, const char* path, const BaseFileStamp& now, BaseCopyLoad load, void* owner) {
    if (BaseCopy_Kept(copy, path) && BaseFileStamp_Same(copy->stamp, now)) return 1;
    BaseCopy_Drop(copy);
    if (!load(path, owner)) return 0;
    snprintf(copy->path, sizeof copy->path, "%s", path);
    copy->stamp = now;
    return 1;
}

int BaseCopy_Sure(BaseCopy* copy, const char* path, BaseCopyLoad load, void* owner) {
    BaseFileStamp now;
    if (!BaseFileStamp_Take(path, &now) || strlen(path) >= sizeof copy->path) {
        BaseCopy_Drop(copy);
        return 0;
    }
    return BaseCopy_Hold(copy, path, now, load, owner);
}

// ---- one look at a file for every copy of it a message asks ----

// The stamps the message being handled took: another copy of the same file
// asked in that message takes its stamp instead of a look of its own. A
// transaction's end on the file forgets it, so a copy asked after the
// program's own commit looks again.
#define BASE_COPY_SHARED_MOST 4
struct BaseCopyShared {
    char path[MAX_PATH];
    BaseFileStamp stamp;
    unsigned long long message;  // 0: free
};
static BaseCopyShared gBaseCopyShared[BASE_COPY_SHARED_MOST];
static int gBaseCopySharedNext;  // the slot a new look takes when none is free

static void BaseCopyShared_End(const char* path, int written) {
    (void)written;
    for (BaseCopyShared& look : gBaseCopyShared)
        if (look.message != 0 && strcasecmp(look.path, path) == 0) look = BaseCopyShared{};
}

static void BaseCopyShared_Keep(const char* path, unsigned long long message, const BaseFileStamp& stamp) {
    if (strlen(path) >= sizeof gBaseCopyShared[0].path) return;
    BaseFileTransEnd_Watch(BaseCopyShared_End);
    BaseCopyShared* slot = nullptr;
    for (BaseCopyShared& look : gBaseCopyShared)
        if (slot == nullptr && look.message != message) slot = &look;
    if (slot == nullptr) {
        slot = &gBaseCopyShared[gBaseCopySharedNext];
        gBaseCopySharedNext = (gBaseCopySharedNext + 1) % BASE_COPY_SHARED_MOST;
    }
    snprintf(slot->path, sizeof slot->path, "%s", path);
    slot->stamp = stamp;
    slot->message = message;
}

// The file's stamp for the message being handled (0: none): the one this
// message took already, else a new look; 0 for a missing file.
static int BaseCopyShared_Take(const char* path, unsigned long long message, BaseFileStamp* now) {
    for (const BaseCopyShared& look : gBaseCopyShared) {
        if (message != 0 && look.message == message && strcasecmp(look.path, path) == 0) {
            *now = look.stamp;
            return 1;
        }
    }
    if (!BaseFileStamp_Take(path, now)) return 0;
    if (message != 0) BaseCopyShared_Keep(path, message, *now);
    return 1;
}

// The timer message that is to store (BaseCopyMessage_Look); 0 for none.
static unsigned long long gBaseCopyLookMessage = 0;

void BaseCopyMessage_Look() {
    if (PlatMsgSerial_Timer()) gBaseCopyLookMessage = PlatMsgSerial_Take();
}

// A copy marked as looked at for no message is trusted by none.
void BaseCopyMessage_Again(BaseCopy* copy) { copy->message = 0; }

// Whether the message being handled trusts the copy without a look: looked
// at for it already, or a timer message that stores nothing and the copy
// looked at for an earlier message.
static int BaseCopyMessage_Trusts(const BaseCopy* copy, unsigned long long message) {
    if (copy->message == message) return 1;
    return copy->message != 0 && PlatMsgSerial_Timer() && gBaseCopyLookMessage != message;
}

int BaseCopyMessage_Sure(BaseCopy* copy, const char* path, BaseCopyLoad load, void* owner) {
    const unsigned long long message = PlatMsgSerial_Take();
    if (message != 0 && BaseCopy_Kept(copy, path) && BaseCopyMessage_Trusts(copy, message)) return 1;
    BaseFileStamp now;
    if (!BaseCopyShared_Take(path, message, &now) || strlen(path) >= sizeof copy->path) {
        BaseCopy_Drop(copy);
        return 0;
    }
    if (!BaseCopy_Hold(copy, path, now, load, owner)) return 0;
    copy->message = message;
    return 1;
}

// ---- copies dropped at a transaction's end that left the file old ----

#define BASE_COPY_WATCHED_MOST 8
static BaseCopy* gBaseCopyWatched[BASE_COPY_WATCHED_MOST];

static void BaseCopyTrans_End(const char* path, int written) {
    for (BaseCopy* copy : gBaseCopyWatched)
        if (!written && copy != nullptr && BaseCopy_Kept(copy, path)) BaseCopy_Drop(copy);
}

int BaseCopy_Watch(BaseCopy* copy) {
    BaseFileTransEnd_Watch(BaseCopyTrans_End);
    for (BaseCopy*& slot : gBaseCopyWatched) {
        if (slot == copy) return 1;
        if (slot == nullptr) {
            slot = copy;
            return 1;
        }
    }
    return FuncFail_Flag(0, "BaseCopy_Watch");
}
