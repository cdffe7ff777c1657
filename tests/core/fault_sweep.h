// For tests of a learner's action whose store fails: the action run once
// for each way its writes can fail, with the file layer's fault injection.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "core/base_file_test.h"

// The n-th physical write failing, for each of the action's writes (as
// many as it makes undisturbed), then the disk full from each of its first
// seven writes on. prepare puts the state back, act runs the action with
// the fault set, check (the fault off again) checks what it left and says
// whether the action was saved all the same; at least one run is not.
inline void FaultSweep_Run(int writes, const std::function<void()>& prepare, const std::function<void()>& act,
                           const std::function<bool()>& check) {
    const struct {
        const char* what;
        int mode, last;
    } faults[] = {{"a failing write", BASE_FAULT_FAIL, writes}, {"a disk full from a write on", BASE_FAULT_FULL, 7}};
    int failed = 0;
    for (const auto& fault : faults)
        for (int n = 1; n <= fault.last; n++) {
            SCOPED_TRACE(testing::Message() << fault.what << ": write " << n << " of " << writes);
            prepare();
            BaseFileFault_TestSet(fault.mode, n);
            act();
            BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
            failed += !check();
        }
    EXPECT_GT(failed, 0);
}
