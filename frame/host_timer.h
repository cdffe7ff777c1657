// The frame's step of the one timer (id 20, every 20 ms) and the logo
// animation in the frame's top-left corner.
#pragma once

#include <cstdint>

#include "platform/win_gdi.h"
#include "platform/win_window.h"

#define HOST_LOGO_FRAMES 12

extern int gHostLogoFrame;       // 0 to 11
extern uint32_t gHostLogoTick;   // tick of the last frame change

int Host_On_Timer(HWND wnd, HDC dc);
int HostLogo_Start(HDC dc);
int HostLogo_Timer(HDC dc);
int HostLogo_Paint(HDC dc);
