// Whether the started SDL2 backend (PlatSdl_Backend) shows its windows to
// anyone: a display is named (DISPLAY or WAYLAND_DISPLAY) and SDL's video
// driver is x11 or wayland. Drivers that need no display (offscreen, dummy)
// start too, for the backend's own tests, but a window on them would wait
// for ever for input nobody gives.
#pragma once

bool PlatSdlDisplay_Shown();
