// A stand-in for Qiv in the tests of the launcher's start (launch_start_test):
// it writes the SigIgn and SigBlk lines of its /proc/self/status, the
// signals it was started with ignored and blocked, to its standard output,
// and ends with status 7, which no refusal or signal of the launcher's own
// gives. It lives in a folder of its own: every .cpp beside the tests goes
// into test_launch.
#include <fstream>
#include <iostream>
#include <string>

int main() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("SigIgn:", 0) == 0 || line.rfind("SigBlk:", 0) == 0) std::cout << line << "\n";
    return 7;
}
