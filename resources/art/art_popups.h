// The pictures of the two information windows: bitmap 142, the About
// window (its face and its button looks below it), and bitmap 145, the
// product window (its face, page tabs, buttons, advert strips, price
// pieces, copy marks, volume covers and the pictures its pages show).
// The program cuts both at fixed places; the places of the page pictures
// are shared with frame/shop_page.cpp.
#pragma once

#include "platform/win_types.h"

#define ART_WITH_WIDTH 350
#define ART_WITH_HEIGHT 284
#define ART_SHOP_WIDTH 662
#define ART_SHOP_HEIGHT 1330

void ArtWith_Paint(HDC dc);
void ArtShop_Paint(HDC dc);
