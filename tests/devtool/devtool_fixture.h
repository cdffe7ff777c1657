// qiv_devtool started as its own process, as a developer starts it, on a
// program folder of the tests.
#pragma once

#include <string>
#include <vector>

struct DevtoolRun {
    int code;
    std::string out, err;  // GBK, as the program's own texts
};

// Runs the runner on the host folder with a fixed clock; arguments GBK (the
// test's literals), given to it as UTF-8 as a developer types them, after
// the folder (or, when the first is "-", in place of it).
DevtoolRun Devtool_Run(const std::string& folder, const std::vector<std::string>& args);
// The same with the environment changed: the names in unset taken out, the
// "NAME=value" texts of set put in. A run that has not ended after two
// minutes is killed (code -1).
DevtoolRun Devtool_RunIn(const std::string& folder, const std::vector<std::string>& args,
                         const std::vector<std::string>& unset, const std::vector<std::string>& set);
