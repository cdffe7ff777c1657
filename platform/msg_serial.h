// The serial of the message being handled, for a copy kept in memory that
// is trusted without a new look at its file while one message is handled
// (core/file/base_copy.h). Not included by win.h: only the core asks.
#pragma once

// 0 while no message is being handled (before the message loop, between
// two messages, in a test's own code); else a number that no other
// handling had: it changes at the start and at the end of every message
// dispatched, so a message handled inside another one (a modal box's loop)
// leaves its outer message a new serial too.
unsigned long long PlatMsgSerial_Take();
// 1 while the message being handled is a timer's (WM_TIMER): a copy may
// trust the look made for an earlier message, so that an idle program
// touches no file. 0 outside a message and for every other message.
int PlatMsgSerial_Timer();
// DispatchMessageA brackets each message with these (timer 1 for WM_TIMER);
// a benchmark that calls a handler directly brackets it the same way to
// stand for its message.
void PlatMsgSerial_Enter(int timer = 0);
void PlatMsgSerial_Leave();
