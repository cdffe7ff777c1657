// The serial of the message being handled (msg_serial.h).
#include "platform/msg_serial.h"

static unsigned long long gPlatMsgSerial = 0;  // the last one given
static int gPlatMsgDepth = 0;                  // messages being handled, one inside another
// Bit d - 1: the message handled at depth d is a timer's (a deeper one counts
// as another message).
static unsigned long long gPlatMsgTimers = 0;

static unsigned long long PlatMsgDepth_Bit() {
    return gPlatMsgDepth >= 1 && gPlatMsgDepth <= 64 ? 1ull << (gPlatMsgDepth - 1) : 0;
}

unsigned long long PlatMsgSerial_Take() { return gPlatMsgDepth > 0 ? gPlatMsgSerial : 0; }

int PlatMsgSerial_Timer() { return (gPlatMsgTimers & PlatMsgDepth_Bit()) != 0; }

void PlatMsgSerial_Enter(int timer) {
    gPlatMsgDepth++;
    gPlatMsgSerial++;
    gPlatMsgTimers = timer ? gPlatMsgTimers | PlatMsgDepth_Bit() : gPlatMsgTimers & ~PlatMsgDepth_Bit();
}

void PlatMsgSerial_Leave() {
    gPlatMsgTimers &= ~PlatMsgDepth_Bit();
    if (gPlatMsgDepth > 0) gPlatMsgDepth--;
    gPlatMsgSerial++;
}
