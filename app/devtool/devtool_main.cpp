// The developer tool runner's entry (see devtool.h).
#include "app/devtool/devtool.h"

int main(int argc, char** argv) { return Devtool_Run(argc, argv); }
