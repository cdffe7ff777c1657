// The product window's pages. Pages 1 to 4 are tables of pieces drawn in
// order; page 0 is seven catalogue blocks. Every text is ours and names
// only what the program has; the web addresses are placeholders on the
// reserved domain example.org, and page 4 says so.
#include "frame/shop_page.h"

#include <cstdio>
#include <cstring>

#include "frame/shop_window.h"
#include "frame/with_window.h"
#include "core/ui/base_draw.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "platform/win_ctrl.h"
#include "platform/win_gdi.h"

#define SHOP_TEXT RGB(64, 64, 64)
#define SHOP_HEADLINE RGB(0, 46, 0)
#define SHOP_SEPARATOR RGB(222, 222, 222)
#define SHOP_TRADEMARK RGB(102, 102, 102)

const char* const gShopSeriFoot = "其余各册尚待编写，可自己制作。";

// The page pictures in bitmap 145 (drawn there by the art generator).
enum { SHOP_PIC_HEAD, SHOP_PIC_KEEP, SHOP_PIC_FIRM, SHOP_PIC_ICON, SHOP_PIC_SMALL = SHOP_PIC_ICON + 6 };
// Rows follow the enum order: three large pictures, six icons from index 3 and five small pictures
// from index 9, 14 in all. Both edges belong to the picture, so 200 to 231 is 32 pixels wide. A
// picture added to the enum needs its row at the same place here.
static const InclusiveRect kShopPic[SHOP_PIC_SMALL + 5] = {
    {2, 910, 181, 999},     {2, 1010, 446, 1159},   {460, 910, 609, 1009},  {200, 910, 231, 941},
    {234, 910, 265, 941},   {268, 910, 299, 941},   {302, 910, 333, 941},   {336, 910, 367, 941},
    {370, 910, 401, 941},   {200, 950, 223, 973},   {226, 950, 249, 973},   {252, 950, 275, 973},
    {278, 950, 301, 973},   {304, 950, 327, 973},
};

// ---------------------------------------------------------------------------
// Pieces of a page

enum ShopPieceKind { SHOP_PIECE_PIC, SHOP_PIECE_HEAD, SHOP_PIECE_LINE, SHOP_PIECE_SMALL, SHOP_PIECE_RULE,
                     SHOP_PIECE_MARK_LINE, SHOP_PIECE_ADDR };

// The page tables fill this by position, so the order of the fields must not change. A rule uses
// only y, since its left and right ends are fixed.
struct ShopPiece {
    ShopPieceKind kind;
    int x, y;
    const char* text;  // SHOP_PIECE_PIC: unused; SHOP_PIECE_ADDR: unused (the mark's address)
    int value;         // SHOP_PIECE_PIC: the picture; SHOP_PIECE_ADDR: the mark
};

// Copies from bitmap 145 into the memory picture, not onto the window. The index is not checked,
// so picture must be 0 to 13.
static int ShopPic_Draw(HDC dc, int picture, int x, int y) {
    const InclusiveRect& r = kShopPic[picture];
    return DrawMemBmpPart_Copy(dc, gShopMemoDC, x, y, gShopBmp, r.left, r.top, r.right, r.bottom);
}

// A headline in bold with its dashed underline 14 rows below its top.
static int ShopHead_Draw(int x, int y, const char* text) {
    // The underline takes its length from the width the text output returns: a text 104 pixels
    // wide at x 55 is underlined from 55 to 158. With a width of 0 no line is drawn.
    int width = DupeChin13ReelText_Out(gShopMemoDC, x, y, text, SHOP_HEADLINE);
    if (width > 0) DrawDash_Line(gShopMemoDC, x, y + 14, x + width - 1, y + 14, 3, 2, SHOP_HEADLINE);
    return width;
}

static void ShopRule_Draw(int y) { BaseDrawLine_Pen(gShopMemoDC, 13, y, 458, y, SHOP_SEPARATOR); }

// An address in System20 and its copy mark 4 pixels after its end, one row
// below its top, added to the rectangle list.
static int ShopAddr_Draw(HDC dc, int x, int y, int mark) {
    char address[64];
    // Both conditions are tested before anything is drawn, so a full rectangle list never leaves
    // an address without its mark.
    if (!ShopLinkAddr_Take(mark, address) || gShopRectCount >= SHOP_RECT_MAX) return 0;
    int width = DupeSystem20Text_Out(gShopMemoDC, x, y, address, SHOP_TEXT);
    int left = x + width + 4;
    // The rectangle must be in the list before ShopLinkMark_Show runs, because that function looks
    // it up by index. The mark number therefore has to equal the index taken here: mark 1 needs
    // exactly one rectangle already in the list. With x 45 and a text width of 150 the mark covers
    // 199 to 228, the 30 columns of its picture.
    gShopRect[gShopRectCount++] = InclusiveRect{left, y + 1, left + 29, y + 13};
    return ShopLinkMark_Show(dc, mark);
}

// The results of the single pieces are dropped, so a piece that fails leaves a gap and the rest of
// the page is still drawn.
static void ShopPiece_Draw(HDC dc, const ShopPiece& piece) {
    switch (piece.kind) {
    case SHOP_PIECE_PIC: ShopPic_Draw(dc, piece.value, piece.x, piece.y); break;
    case SHOP_PIECE_HEAD: ShopHead_Draw(piece.x, piece.y, piece.text); break;
    case SHOP_PIECE_LINE: DupeChin12Text_Out(gShopMemoDC, piece.x, piece.y, piece.text, SHOP_TEXT); break;
    case SHOP_PIECE_SMALL: DupeChin11Text_Out(gShopMemoDC, piece.x, piece.y, piece.text, SHOP_TEXT); break;
    case SHOP_PIECE_RULE: ShopRule_Draw(piece.y); break;
    case SHOP_PIECE_MARK_LINE: DupeChin11Text_Out(gShopMemoDC, piece.x, piece.y, piece.text, SHOP_TRADEMARK); break;
    case SHOP_PIECE_ADDR: ShopAddr_Draw(dc, piece.x, piece.y, piece.value); break;
    }
}

// ---------------------------------------------------------------------------
// Preparation common to every page

static int ShopPageMemo_Begin() {
    // Without the memory picture or the bitmap the page fails here, before the scroll values or
    // the old picture are touched.
    if (gShopMemoDC == nullptr || gShopBmp == nullptr) return 0;
    // The marks drawn while the page is made are shown at the page's top.
    gShopPop.gPopList[SHOP_LIST_TOP] = 0;
    // The whole memory picture is whitened, not just the new page's height, so nothing of a taller
    // earlier page remains. The RECT excludes its right and bottom edges while the bar includes
    // them, hence the minus 1.
    const RECT& size = gShopPop.gPopMemoRect;
    DrawFourSolid_Bar(gShopMemoDC, 0, 0, size.right - 1, size.bottom - 1, RGB(255, 255, 255));
    return 1;
}

// Height H, scroll positions N = H - 380 (page 3 one), first row 0, and the
// scroll bar's range 0 to N - 1 at position 0.
static void ShopPageMemo_Finish(int height) {
    // Page 1 is 674 rows high, giving 294 positions and a bar range of 0 to 293. A page shorter
    // than the view, such as a single catalogue block of 127 rows, would come out negative and is
    // set to 0.
    int span = height - (SHOP_PAGE_VIEW + 1);
    if (span < 0) span = 0;
    // The page number is read from gPopPageCurr, not passed in, so it must already name the page
    // being prepared.
    if (gShopPop.gPopPageCurr == 3) span = 1;
    gShopPop.gPopList[SHOP_LIST_HEIGHT] = height;
    gShopPop.gPopList[SHOP_LIST_SPAN] = span;
    gShopPop.gPopList[SHOP_LIST_TOP] = 0;
    SetScrollRange(gShopPop.gPopScrollBar, SB_CTL, 0, span > 0 ? span - 1 : 0, TRUE);
    SetScrollPos(gShopPop.gPopScrollBar, SB_CTL, 0, TRUE);
}

// Draws the pieces in table order, so a later one covers an earlier one where they overlap. The
// height is the caller's figure and is not derived from the pieces; a piece placed lower than that
// cannot be scrolled fully into view. name is what FuncFail_Flag receives for the page.
static int ShopPieces_Prep(HDC dc, const ShopPiece* pieces, int count, int height, const char* name) {
    int ok = ShopPageMemo_Begin();
    if (ok) {
        for (int i = 0; i < count; i++) ShopPiece_Draw(dc, pieces[i]);
        ShopPageMemo_Finish(height);
    }
    return FuncFail_Flag(ok, name);
}

// ---------------------------------------------------------------------------
// Page 0: the catalogue, one block of 127 rows per volume

struct ShopSeriBlock {
    // The rows of kShopSeri without an initialiser hold null here, which ShopSeriBlock_Draw treats
    // like an empty title.
    const char* title;  // empty: the block stays blank
    const char* price;
    // The first line continues the price row, and its leading spaces keep it off the last digit. A
    // block with a title needs all five, since each is passed on to the text output without a null
    // test.
    const char* lines[5];
};

// The program ships one course volume, the demo course.
static const ShopSeriBlock kShopSeri[7] = {
    {"入门 · 日常英语",
     "￥0.00",
     {"  随程序附带的演示课程", "共两课，每课 24 句，附合成朗读。", "日常生活里的简单句子，适合起步。",
      "在“选定课程”里选中它，就能开始听写。", "学完以后，可用“句库制作”做自己的课程。"}},
};

// Draws the price from digit pictures in the bitmap and returns the width used, so that text can
// follow it. "￥0.00" gives 12 for the sign, 10 for the 0, 5 for the point and 9 for each decimal,
// 45 in all.
int ShopPrice_Out(HDC dc, int x, int y, const char* text) {
    int advance = 0, after = 0;
    const char* p = text;
    // The compare and the skip both count 2 bytes, the length of the sign in a double-byte code
    // page. A text without the sign starts directly with its digits.
    if (strncmp(p, "￥", 2) == 0) {
        DrawMemBmpPart_Copy(dc, dc, x, y, gShopBmp, 455, 715, 463, 726);
        advance += 12;
        p += 2;
    }
    for (; *p != 0; p++) {
        // Any character that is neither a digit nor the first point gives a value outside 0 to 9
        // and is passed over, taking no width.
        int d = *p - '0';
        if (*p == '.' && !after) {
            DrawMemBmpPart_Copy(dc, dc, x + advance, y + 1, gShopBmp, 470, 728, 473, 738);
            advance += 5;
            after = 1;
        } else if (d >= 0 && d <= 9 && !after) {
            DrawMemBmpPart_Copy(dc, dc, x + advance, y, gShopBmp, 465 + 9 * d, 715, 472 + 9 * d, 726);
            advance += 10;
        } else if (d >= 0 && d <= 9) {
            // Digits after the point come from a second, smaller row of pictures. They are 11 rows
            // high instead of 12 and start one row lower, so both sizes end on row y + 11. A 5 is
            // taken from column 510 before the point and from column 520 after it.
            DrawMemBmpPart_Copy(dc, dc, x + advance, y + 1, gShopBmp, 475 + 9 * d, 728, 481 + 9 * d, 738);
            advance += 9;
        }
    }
    return advance;
}

static void ShopSeriBlock_Draw(HDC dc, int k) {
    const ShopSeriBlock& block = kShopSeri[k];
    // Block 0 starts at row 10 and block 1 at row 137. The cover pictures lie side by side in the
    // bitmap 79 columns apart, so block 1 takes columns 81 to 158.
    int t = SHOP_BLOCK_ROWS * k + 10;
    if (block.title == nullptr || block.title[0] == 0) return;
    DrawMemBmpPart_Copy(dc, gShopMemoDC, 13, t, gShopBmp, 2 + 79 * k, 504, 79 + 79 * k, 612);
    ShopHead_Draw(101, t + 3, block.title);
    int price = ShopPrice_Out(gShopMemoDC, 101, t + 24, block.price);
    for (int j = 0; j < 5; j++)
        DupeChin11Text_Out(gShopMemoDC, j == 0 ? 101 + price - 1 : 101, t + 24 + 17 * j, block.lines[j], SHOP_TEXT);
}

int ShopSeriPageMemo_Prep(HDC dc) {
    int ok = ShopPageMemo_Begin();
    if (ok) {
        // The limit of 7 keeps k inside kShopSeri whatever gShopBlockCount holds. Rules are drawn
        // only between blocks: three blocks get them at rows 126 and 253, none after the last.
        for (int k = 0; k < gShopBlockCount && k < 7; k++) {
            ShopSeriBlock_Draw(dc, k);
            if (k < gShopBlockCount - 1) ShopRule_Draw(SHOP_BLOCK_ROWS * k + 126);
        }
        ShopPageMemo_Finish(SHOP_BLOCK_ROWS * gShopBlockCount);
    }
    return FuncFail_Flag(ok, "ShopSeriPageMemo_Prep");
}

// ---------------------------------------------------------------------------
// Pages 1 to 4

#define SHOP_PIECES(table) table, (int)(sizeof table / sizeof table[0])

// Page 1: what the program does, one section for each part of it.
#define SHOP_SOFT_SECTION(i, head, a, b, c)                                                                     \
    {SHOP_PIECE_PIC, 13, 120 + 82 * i, nullptr, SHOP_PIC_ICON + i}, {SHOP_PIECE_HEAD, 55, 122 + 82 * i, head, 0}, \
        {SHOP_PIECE_LINE, 55, 142 + 82 * i, a, 0}, {SHOP_PIECE_LINE, 55, 160 + 82 * i, b, 0},                    \
        {SHOP_PIECE_LINE, 55, 178 + 82 * i, c, 0}
// Sections are 82 rows apart, so the last line of section 5 lies at row 588, above the rule at
// 622. Another section means moving the rule and the closing line and raising the height passed
// below.
static const ShopPiece kShopSoft[] = {
    {SHOP_PIECE_PIC, 13, 10, nullptr, SHOP_PIC_HEAD},
    {SHOP_PIECE_LINE, 208, 26, "听一句，写一句，再读一句。", 0},
    {SHOP_PIECE_LINE, 208, 48, "每个词都亲手写出来，", 0},
    {SHOP_PIECE_LINE, 208, 70, "听力和拼写一起长进。", 0},
    SHOP_SOFT_SECTION(0, "选定课程", "从已装入的句库中挑一课来学，", "按册和课浏览，看得到封面和简介；",
                      "选定后，首页显示当前的句库。"),
    SHOP_SOFT_SECTION(1, "逆向听写", "播放一句英语，逐词写出听到的内容。", "写对的词记入学习记录，",
                      "写不出时可以重放，也可以看提示。"),
    SHOP_SOFT_SECTION(2, "读来读去", "整课的句子与译文对照着读，", "单句、单词都能点播，也能循环播放；",
                      "遇到生词，随手记进生词本。"),
    SHOP_SOFT_SECTION(3, "单词汇总", "把选定课程里的单词汇成词表，", "按出现次数排列，附带例句，",
                      "还能像磁带一样连续播放。"),
    SHOP_SOFT_SECTION(4, "句库制作", "自己编辑句子、标题和译文，", "为每一句配上录音片段，",
                      "导入一篇文本，就能做出新的句库。"),
    SHOP_SOFT_SECTION(5, "学习成绩", "每天的听写时间和句数都有记录，", "按月统计成绩，看得到进步；",
                      "掌握的单词多了，水平等级随之上升。"),
    {SHOP_PIECE_RULE, 0, 622, nullptr, 0},
    {SHOP_PIECE_MARK_LINE, 13, 634, "Orvanta 是本学习软件的名称。", 0},
};

// The 674 rows must reach past the closing line at 634; they leave 294 scroll positions.
int ShopSoftPageMemo_Prep(HDC dc) { return ShopPieces_Prep(dc, SHOP_PIECES(kShopSoft), 674, "ShopSoftPageMemo_Prep"); }

// Page 2: the course-making screen.
static const ShopPiece kShopWord[] = {
    {SHOP_PIECE_PIC, 13, 10, nullptr, SHOP_PIC_KEEP},
    {SHOP_PIECE_HEAD, 13, 176, "句库制作：做一课自己的听写材料", 0},
    {SHOP_PIECE_SMALL, 13, 200, "· 新建句库，填写中英文标题和分类", 0},
    {SHOP_PIECE_SMALL, 13, 217, "· 逐句录入英文和译文，随时插入、修改、删除", 0},
    {SHOP_PIECE_SMALL, 13, 234, "· 每一句可配三段录音，从声音文件中截取", 0},
    {SHOP_PIECE_SMALL, 13, 251, "· 导入整篇文本，自动拆成句子和单词", 0},
    {SHOP_PIECE_HEAD, 13, 290, "配上录音", 0},
    {SHOP_PIECE_LINE, 13, 312, "打开一个声音文件，选出一句话的起止位置，", 0},
    {SHOP_PIECE_LINE, 13, 330, "保存后，这一句就能在听写和阅读中播放。", 0},
    {SHOP_PIECE_HEAD, 13, 370, "整理与检查", 0},
    {SHOP_PIECE_LINE, 13, 392, "清除不再使用的录音，句库文件更小；", 0},
    {SHOP_PIECE_LINE, 13, 410, "不再需要的句库，也可以在这里删除。", 0},
    {SHOP_PIECE_HEAD, 13, 450, "在哪里找到", 0},
    {SHOP_PIECE_LINE, 13, 472, "左侧菜单的“句库制作”。", 0},
    {SHOP_PIECE_LINE, 13, 490, "做好的句库出现在“选定课程”的列表里。", 0},
    {SHOP_PIECE_RULE, 0, 530, nullptr, 0},
    {SHOP_PIECE_MARK_LINE, 13, 542, "句库文件保存在程序文件夹的 Sentence 文件夹中。", 0},
};

int ShopWordPageMemo_Prep(HDC dc) { return ShopPieces_Prep(dc, SHOP_PIECES(kShopWord), 600, "ShopWordPageMemo_Prep"); }

// Page 3: the project.
static const ShopPiece kShopFirm[] = {
    {SHOP_PIECE_PIC, 13, 10, nullptr, SHOP_PIC_FIRM},
    {SHOP_PIECE_HEAD, 180, 14, "关于 Orvanta", 0},
    {SHOP_PIECE_LINE, 180, 40, "Orvanta 是一个用句库学英语的桌面程序，", 0},
    {SHOP_PIECE_LINE, 180, 58, "核心练习是逆向听写：先听，后写，再读。", 0},
    {SHOP_PIECE_LINE, 180, 76, "程序自带一册演示课程，可以马上开始；", 0},
    {SHOP_PIECE_LINE, 180, 94, "也可以用“句库制作”做出自己的课程。", 0},
    {SHOP_PIECE_LINE, 180, 112, "学习记录只保存在本机的个人文件里。", 0},
};

// A height of 380 just fills the view and leaves no span, which is why ShopPageMemo_Finish sets
// the span of this page to 1.
int ShopFirmPageMemo_Prep(HDC dc) { return ShopPieces_Prep(dc, SHOP_PIECES(kShopFirm), 380, "ShopFirmPageMemo_Prep"); }

// Page 4: where courses come from, each address with its copy mark.
#define SHOP_BUY_SECTION(i, head, a, b)                                                                             \
    {SHOP_PIECE_PIC, 13, 90 + 140 * i, nullptr, SHOP_PIC_SMALL + i}, {SHOP_PIECE_HEAD, 45, 94 + 140 * i, head, 0}, \
        {SHOP_PIECE_LINE, 45, 118 + 140 * i, a, 0}, {SHOP_PIECE_LINE, 45, 136 + 140 * i, b, 0},                     \
        {SHOP_PIECE_ADDR, 45, 160 + 140 * i, nullptr, i + 1}
// Sections are 140 rows apart and carry marks 1 to 4, with their addresses at rows 160, 300, 440
// and 580. They must stay in this order, because ShopAddr_Draw appends the rectangles as it goes
// and a mark is later found by its number.
static const ShopPiece kShopBuy[] = {
    {SHOP_PIECE_HEAD, 13, 10, "课程从哪里来", 0},
    {SHOP_PIECE_LINE, 13, 34, "程序自带演示课程“入门”，共两课；", 0},
    {SHOP_PIECE_LINE, 13, 52, "更多句库可以自己制作。下面的网址都是示例地址。", 0},
    SHOP_BUY_SECTION(0, "项目网站", "程序的说明、更新记录和常见问题。", "点地址后的“复制”，网址就放到剪贴板上。"),
    SHOP_BUY_SECTION(1, "课程下载", "整理好的句库文件，", "放进程序文件夹的 Sentence 文件夹即可使用。"),
    SHOP_BUY_SECTION(2, "句库交流", "学习者分享自制句库的地方，", "也欢迎把自己做的课程放上去。"),
    SHOP_BUY_SECTION(3, "问题反馈", "遇到问题、有了建议，", "都可以在这里留言。"),
    {SHOP_PIECE_PIC, 13, 650, nullptr, SHOP_PIC_SMALL + 4},
    {SHOP_PIECE_HEAD, 45, 654, "自己制作句库", 0},
    {SHOP_PIECE_LINE, 45, 678, "在左侧菜单的“句库制作”里新建句库，", 0},
    {SHOP_PIECE_LINE, 45, 696, "导入文本、配上录音，就是一课新的听写材料。", 0},
    {SHOP_PIECE_RULE, 0, 740, nullptr, 0},
    {SHOP_PIECE_MARK_LINE, 13, 752, "本页网址使用保留域名 example.org，仅作示例。", 0},
};

int ShopBuyPageMemo_Prep(HDC dc) { return ShopPieces_Prep(dc, SHOP_PIECES(kShopBuy), 830, "ShopBuyPageMemo_Prep"); }

// The table is indexed by page number, and a number outside 0 to 4 fails before the old picture is
// cleared. The page shown as current must be set to the same number beforehand, since the scroll
// range depends on it.
int ShopPageMemo_Prep(HDC dc, int page) {
    typedef int (*ShopPrep)(HDC);
    static const ShopPrep kPrep[5] = {ShopSeriPageMemo_Prep, ShopSoftPageMemo_Prep, ShopWordPageMemo_Prep,
                                      ShopFirmPageMemo_Prep, ShopBuyPageMemo_Prep};
    if (page < 0 || page >= 5) return FuncFail_Flag(0, "ShopPageMemo_Prep");
    return kPrep[page](dc);
}

// ---------------------------------------------------------------------------
// Copy marks

// The project's site is the edition's own address (the About window's).
static const char* const kShopLinkAddr[4] = {nullptr, "courses.example.org/orvanta", "share.example.org/orvanta",
                                             "help.example.org/orvanta"};

// text must have room for 64 bytes and is emptied first, so a wrong mark leaves an empty string.
// Mark 1 comes from WithSoftAddr_Take, which is why entry 0 of the table can be null; mark 3 takes
// entry 2.
int ShopLinkAddr_Take(int mark, char* text) {
    text[0] = 0;
    int ok = mark >= 1 && mark <= 4;
    if (ok && mark == 1) ok = WithSoftAddr_Take(text);
    else if (ok) snprintf(text, 64, "%s", kShopLinkAddr[mark - 1]);
    return FuncFail_Flag(ok, "ShopLinkAddr_Take");
}

// Works only after the page has put the mark's rectangle in the list. Index 0 is refused, as marks
// count from 1.
int ShopLinkMark_Show(HDC dc, int mark) {
    int ok = mark >= 1 && mark < gShopRectCount && gShopMemoDC != nullptr;
    if (ok) {
        const InclusiveRect& r = gShopRect[mark];
        // The bitmap holds two pictures of the mark, 13 rows each: the one at 887 is for the mark
        // now stored in SHOP_LIST_MARK, the one at 873 for the others.
        int top = gShopPop.gPopList[SHOP_LIST_MARK] == mark ? 887 : 873;
        // The mark goes into the memory picture first and that part is then shown, so a later
        // repaint from memory keeps its state.
        ok = DrawMemBmpPart_Copy(dc, gShopMemoDC, r.left, r.top, gShopBmp, 189, top, 218, top + 12);
        ShopMemoPart_Show(dc, r.left, r.top, r.right, r.bottom);
    }
    return FuncFail_Flag(ok, "ShopLinkMark_Show");
}
