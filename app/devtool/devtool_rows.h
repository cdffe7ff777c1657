// The tables of the operations the developer tool runner knows: one table
// per group of tools, each in a source file of its own (devtool_rows_*.cpp),
// so that work on one group of tools touches only its own table.
#pragma once

#include <string>

#include "app/devtool/devtool.h"

struct DevtoolRowTable {
    const DevtoolRow* rows;
    const int* count;
};

extern const DevtoolRow gDevtoolBookRows[];
extern const int gDevtoolBookRowCount;
extern const DevtoolRow gDevtoolReleaseRows[];
extern const int gDevtoolReleaseRowCount;
extern const DevtoolRow gDevtoolOwnRows[];
extern const int gDevtoolOwnRowCount;

// Every table, in the order the usage lists them; ends with a null table.
extern const DevtoolRowTable gDevtoolRowTables[];

// Operations whose one out-value is a path.
template <typename Take>
static int DevtoolPath_Out(Take take) {
    std::string path;
    int result = take(&path);
    DevtoolOut_Text("path", path);
    return result;
}

// Operations whose one out-value is a text of at most size - 1 bytes.
template <int size, typename Take>
static int DevtoolText_Out(const char* name, Take take) {
    char out[size] = {0};
    int result = take(out);
    DevtoolOut_Text(name, out);
    return result;
}
