#include "resources/resources.h"

#include "platform/win_res.h"

void Resources_Install() {}
