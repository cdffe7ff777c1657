// The serial of the message being handled (msg_serial.h).
#include "platform/msg_serial.h"

static unsigned long long gPlatMsgSerial = 0;  // the last one given
static int gPlatMsgDepth = 0;                  // messages being handled, one inside another

unsigned long long PlatMsgSerial_Take() { return gPlatMsgDepth > 0 ? gPlatMsgSerial : 0; }

void PlatMsgSerial_Enter() {
    gPlatMsgDepth++;
    gPlatMsgSerial++;
}

void PlatMsgSerial_Leave() {
    if (gPlatMsgDepth > 0) gPlatMsgDepth--;
    gPlatMsgSerial++;
}
