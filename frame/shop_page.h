// The five pages of the product window, drawn into its page bitmap
// (gShopMemoDC): the course catalogue, the program's features, the
// course-making screen, the project and where courses come from, with the
// copy marks of page 4 and the prices of page 0.
#pragma once

#include "platform/win_types.h"

// Each (window dc) -> 1 when the page was drawn: fills the page bitmap
// white, draws the page, sets its height, scroll positions (height - 380,
// page 3 one) and first row 0, and the scroll bar's range and position.
int ShopSeriPageMemo_Prep(HDC dc);  // page 0
int ShopSoftPageMemo_Prep(HDC dc);  // page 1
int ShopWordPageMemo_Prep(HDC dc);  // page 2
int ShopFirmPageMemo_Prep(HDC dc);  // page 3
int ShopBuyPageMemo_Prep(HDC dc);   // page 4
// The preparer of a page 0 to 4.
int ShopPageMemo_Prep(HDC dc, int page);
// Draws a price "￥12.50" from the picture's pieces at (x, y) of the page
// dc; returns the total advance (yen 12, digits 10, point 5, later digits 9).
int ShopPrice_Out(HDC dc, int x, int y, const char* text);
// Draws copy mark 1 to 4 in its look (chosen or not) into the page bitmap
// and shows it in the window.
int ShopLinkMark_Show(HDC dc, int mark);
// The address behind copy mark 1 to 4 (text holds 64 bytes).
int ShopLinkAddr_Take(int mark, char* text);
// The closing notice of page 0 at its last position.
extern const char* const gShopSeriFoot;
