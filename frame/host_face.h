// The one 100 by 144 picture of the chosen library's cover: the library's
// own cover, else the default cover of its volume from the sprite sheet.
#pragma once

#include "platform/win_gdi.h"

#define HOST_FACE_WIDTH 100
#define HOST_FACE_HEIGHT 144

extern HDC gHostBookFaceDC;       // null while no picture exists
extern HBITMAP gHostBookFaceBmp;
extern RECT gHostBookFaceRect;

int HostCreateBook_Face(HDC dc);
int HostLoadBook_Face(HDC dc, const char* name);
int DrawCurrBookFace_Show(HDC dc, int x, int y);
int HostDeleteBook_Face();
