#include "platform/backend.h"

static PlatBackend* gPlatBackend = nullptr;

PlatBackend* PlatBackend_Get() {
    if (gPlatBackend == nullptr) gPlatBackend = PlatHeadless_Backend();
    return gPlatBackend;
}

void PlatBackend_Set(PlatBackend* backend) { gPlatBackend = backend; }
