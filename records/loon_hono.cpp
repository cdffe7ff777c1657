// Honours of the personal file.
#include "records/loon_hono.h"

#include "core/func.h"

int LoonHonoBank_Fill() { return FuncFail_Flag(0, "LoonHonoBank_Fill"); }
