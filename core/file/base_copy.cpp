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

int BaseCopy_Sure(BaseCopy* copy, const char* path, BaseCopyLoad load, void* owner) {
    BaseFileStamp now;
    if (!BaseFileStamp_Take(path, &now) || strlen(path) >= sizeof copy->path) {
        BaseCopy_Drop(copy);
        return 0;
    }
    if (BaseCopy_Kept(copy, path) && BaseFileStamp_Same(copy->stamp, now)) return 1;
    BaseCopy_Drop(copy);
    if (!load(path, owner)) return 0;
    snprintf(copy->path, sizeof copy->path, "%s", path);
    copy->stamp = now;
    return 1;
}

// The timer message that is to store (BaseCopyMessage_Look); 0 for none.
static unsigned long long gBaseCopyLookMessage = 0;

void BaseCopyMessage_Look() {
    if (PlatMsgSerial_Timer()) gBaseCopyLookMessage = PlatMsgSerial_Take();
}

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
    if (!BaseCopy_Sure(copy, path, load, owner)) return 0;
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
