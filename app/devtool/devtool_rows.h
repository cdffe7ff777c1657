// The table of the operations the developer tool runner knows.
#pragma once

#include "app/devtool/devtool.h"

extern const DevtoolRow gDevtoolRows[];
extern const int gDevtoolRowCount;
