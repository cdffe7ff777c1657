// Whether the SDL2 backend's windows are seen by anyone.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_display.h"

static bool SdlDisplay_Named(const char* variable) {
    const char* value = std::getenv(variable);
    // A variable set but empty counts as unset, the same test PlatSdl_Backend makes before
    // choosing drivers.
    return value != nullptr && value[0] != 0;
}

bool PlatSdlDisplay_Shown() {
    if (!SdlDisplay_Named("DISPLAY") && !SdlDisplay_Named("WAYLAND_DISPLAY")) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL names no driver until its video subsystem is up, so asking before PlatSdl_Backend has
    // started gives false.
    return driver != nullptr && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}
