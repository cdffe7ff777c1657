// Stand-ins of the release tools.
#include "tools/release/temp.h"

int TempCodeBak_Copy() { return 1; }
int TempCountSale_Data() { return 1; }
int TempCountProd_Sale() { return 1; }
