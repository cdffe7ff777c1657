// Stand-in of the release tools.
#include "tools/release/temp.h"

int TempCodeBak_Copy() { return 1; }
