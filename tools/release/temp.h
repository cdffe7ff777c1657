// Stand-ins of the release tools (a later module replaces this file): the
// copy of the code kept at the late start-up, and the sales and product
// counts of the home page's Shift+Ctrl+F5 and Shift+Ctrl+F6. Each does
// nothing and answers 1.
#pragma once

int TempCodeBak_Copy();
int TempCountSale_Data();
int TempCountProd_Sale();
