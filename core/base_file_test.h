// Test-only fault injection of the file layer: the crash-safety tests make
// the n-th physical write (journal and file writes, size changes and syncs
// of a commit, and every other write of the layer) fail, or end the process
// right after it, and then check that the file is whole.
#pragma once

#define BASE_FAULT_NONE 0
#define BASE_FAULT_FAIL 1  // the n-th physical write fails
#define BASE_FAULT_STOP 2  // the process ends right after the n-th physical write
// A full disk from the n-th physical write on: every write of bytes, size
// change and copy fails; syncs, time changes and deletes still work.
#define BASE_FAULT_FULL 3

// Sets the fault and restarts the count (mode BASE_FAULT_NONE switches it off).
void BaseFileFault_TestSet(int mode, int n);
// Physical writes counted since the last BaseFileFault_TestSet.
int BaseFileFault_TestCount();
