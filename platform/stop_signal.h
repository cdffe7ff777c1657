// The signals the host sends the program, each a cause with its byte on one
// pipe that the backend's wait for input watches: Ctrl+C in the terminal
// (SIGINT), the terminal gone (SIGHUP) and a plain kill (SIGTERM) end the
// program as its own close does (the signal is taken as a close of the main
// window, so the program's orderly end runs); another start's request to
// raise the window (file_raise.cpp) is served at once. Not included by
// win.h: the program's entry listens, the message queue serves the close and
// the raise, and a backend's wait for input wakes on the descriptor.
#pragma once

// What woke the pipe.
enum PlatSignalCause {
    PLAT_SIGNAL_STOP = 0,  // a stop signal
    PLAT_SIGNAL_RAISE,     // another start asked for the window
    PLAT_SIGNAL_CAUSES
};

// Catches the three stop signals from now on (the descriptor is made once),
// but a hang-up that whoever started the program ignores (nohup) stays
// ignored. The handler only marks the signal and wakes the descriptor.
void PlatStopSignal_Listen();
// True once after one or more of the stop signals arrived since the last
// call; the descriptor is emptied again (and stays readable while another
// cause waits).
bool PlatStopSignal_Taken();
// Readable once a signal of any cause arrived and until each cause is
// taken; -1 while nobody listens.
int PlatStopSignal_Fd();
// Makes the pipe, once; false when it cannot be made (nothing then wakes).
bool PlatSignalPipe_Make();
// Marks the cause and wakes the pipe: async-signal-safe, errno kept.
void PlatSignalCause_Post(int cause);
// True once after the cause was posted since the last call; the pipe is
// emptied, and woken again while another cause waits.
bool PlatSignalCause_Take(int cause);
