// The stop signals the layer takes (SIGINT, SIGTERM, SIGHUP) listened to
// while the object lives, for a test that raises them; the test process's
// own actions come back after it, and nothing taken is left for the next.
#pragma once

#include <signal.h>

#include "platform/stop_signal.h"

inline const int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

struct StopSignalSaved {
    // From their default actions, whatever the test run was started with
    // (a hang-up ignored under nohup would stay so).
    StopSignalSaved() {
        for (int i = 0; i < 3; i++) {
            sigaction(kStopSignals[i], nullptr, &before[i]);
            signal(kStopSignals[i], SIG_DFL);
        }
        PlatStopSignal_Listen();
    }
    ~StopSignalSaved() {
        for (int i = 0; i < 3; i++) sigaction(kStopSignals[i], &before[i], nullptr);
        PlatStopSignal_Taken();
    }
    struct sigaction before[3];
};
