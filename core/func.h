// The failure reporter: every operation that can fail ends with
// FuncFail_Report(flag, own name). Silent outside developer mode.
#pragma once

#include <cstdint>

// Failures shown since start-up (the start-up sets it to 0).
extern uint32_t gFuncFailCount;

// 1 when ok is non-zero or the failure was shown; 0 when it stayed silent.
int FuncFail_Report(int ok, const char* name);

// Reports ok under name and returns ok as 0 or 1: the last step of an
// operation, whose result is its own flag, never the reporter's.
int FuncFail_Flag(int ok, const char* name);
