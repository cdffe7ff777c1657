// The list of the runner's operation tables.
#include "app/devtool/devtool_rows.h"

const DevtoolRowTable gDevtoolRowTables[] = {
    {gDevtoolBookRows, &gDevtoolBookRowCount},
    {gDevtoolReleaseRows, &gDevtoolReleaseRowCount},
    {gDevtoolOwnRows, &gDevtoolOwnRowCount},
    {nullptr, nullptr},
};
