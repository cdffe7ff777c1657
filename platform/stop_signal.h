// Ctrl+C in the terminal (SIGINT), the terminal gone (SIGHUP) and a plain
// kill (SIGTERM) end the program as its own close does: the signal is taken
// as a close of the main window, so the program's orderly end runs. Not
// included by win.h: the program's entry listens, the message queue serves
// the close, and a backend's wait for input wakes on the descriptor.
#pragma once

// Catches the three signals from now on (the descriptor is made once), but
// a hang-up that whoever started the program ignores (nohup) stays ignored.
// The handler only marks the signal and wakes the descriptor.
void PlatStopSignal_Listen();
// True once after one or more of the signals arrived since the last call;
// the descriptor is emptied again.
bool PlatStopSignal_Taken();
// Readable once a signal arrived and until PlatStopSignal_Taken; -1 while
// nobody listens.
int PlatStopSignal_Fd();
