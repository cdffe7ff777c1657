// The page catalogue, tree lines 0 to 73: every page's slots, roles and
// pictures. The pages' texts are the chapters' own files (help_text_*.cpp).
#include "help/help_book.h"

#include "help/help_page.h"
#include "help/help_text.h"

// Holds the static description of the help pages and hands it out by tree line. The macros shorten
// the three common kinds of row: text, contents and figure pages; rows with loose pictures, marks
// or two figures are written out in full. A row's position is its page number, so the table must
// stay in step with the outline in help_menu.cpp. HelpPageForm_Take is the way to a row, and
// HelpPageText_Ready goes through it too. Nothing here changes at run time.
#define HELP_SHOT(l, t) InclusiveRect{l, t, l + 311, t + 224}
// A start of -1 marks the figure as absent; slot 0 cannot serve for that, because several pages
// begin with their figure at slot 0.
#define NO_FIG {-1, {0, 0, 0, 0}}
// s is the first side-note slot and (l, t) the picture's top left in the source bitmap. FIG(5, 2,
// 228) covers 2 to 313 across and 228 to 452 down, both ends included, which is 312 by 225 pixels.
#define FIG(s, l, t) {s, HELP_SHOT(l, t)}

// A text page of n slots, and the same with its texts and roles.
#define TEXT_PAGE(n, roles, texts) \
    {1, n, roles, texts, 0, 0, 0, {NO_FIG, NO_FIG}, {}, {}, -1, {}}
// Passes null roles, so all slots are body text, and sets the key slot that the other two macros
// leave at -1. The key is a slot number counted from 0 and must lie below n.
#define CONTENTS_PAGE(n, key, texts) \
    {1, n, nullptr, texts, 0, 0, 0, {NO_FIG, NO_FIG}, {}, {}, key, {}}
// Has one figure, and roles must hold n letters with the caption letter at s + 12. Page 16 has s =
// 5: five body slots, twelve side notes in slots 5 to 16, the caption in slot 17 and three more
// body slots, 21 in all.
#define FIGURE_PAGE(n, roles, texts, s, l, t) \
    {1, n, roles, texts, 0, 0, 0, {FIG(s, l, t), NO_FIG}, {}, {}, -1, {}}

// The index is the tree line, so a row put in or taken out shifts the pages after it, and
// kHelpChapFirst and the outline must change with it. The compiler refuses more than
// HELP_PAGE_COUNT rows but fills missing ones with zeros. In each row the count, the length of the
// roles and the number of texts belong together. Page 63 shows a row with two figures: slots 11 to
// 23 and 26 to 38 belong to them, with two body slots between.
static const HelpPageForm kHelpPage[HELP_PAGE_COUNT] = {
    // 0 首页: the title page, without a head.
    {0, 5, nullptr, kHelpText0, 0, 0, 0, {NO_FIG, NO_FIG},
     {{{630, 249, 967, 320}, 74, 70}, {{988, 2, 1068, 22}, 202, 150}, {{1070, 687, 1256, 810}, 134, 255}},
     {{368, 33, 11, RGB(0, 0, 0), HELP_AUTHOR_LINE},
      {329, 263, 14, HELP_INK, HELP_MAKER_NAME},
      {329, 284, 11, HELP_INK, kHelpVerse[0]},
      {329, 301, 11, HELP_INK, kHelpVerse[1]},
      {329, 318, 11, HELP_INK, kHelpVerse[2]},
      {329, 335, 11, HELP_INK, kHelpVerse[3]},
      {243, 410, 113, RGB(0, 0, 0), HELP_MAKER_FULL}},
     -1, {368, 47, 485}},
    TEXT_PAGE(3, nullptr, kHelpText1),
    // 2 about the program: a picture with two caption lines, text beside it.
    {1, 32, "ubbbbbbubbbbbubbbbubbbbubbbbubbb", kHelpText2, 0, 10, 196, {NO_FIG, NO_FIG},
     {{{1077, 288, 1256, 422}, 19, 60}},
     {{19, 208, 11, HELP_CAPTION_INK, kHelpSlogan[0]}, {19, 229, 11, HELP_CAPTION_INK, kHelpSlogan[1]}},
     -1, {}},
    {1, 22, "ubbbbbbbbbubbbbbubbbbb", kHelpText3, 0, 9, 196, {NO_FIG, NO_FIG},
     {{{1077, 424, 1256, 558}, 19, 60}},
     {{19, 208, 11, HELP_CAPTION_INK, kHelpOtherSlogan[0]}, {19, 229, 11, HELP_CAPTION_INK, kHelpOtherSlogan[1]}},
     -1, {}},
    {1, 7, nullptr, kHelpText4, 0, 7, 126, {NO_FIG, NO_FIG}, {{{1147, 2, 1256, 161}, 19, 60}}, {}, -1, {}},
    // 5 快速入门
    FIGURE_PAGE(46, "bbsnbsnbsnnbsnchbbbbhbbbhbbbbbhbbbbbbbbbhbbbbb", kHelpText5, 2, 944, 1584),
    // 6 软件安装及运行: contents with the help's own keys.
    TEXT_PAGE(19, "bbbbbbbbbbbbbbhbbbb", kHelpText6),
    TEXT_PAGE(5, nullptr, kHelpText7),
    TEXT_PAGE(10, "bbdddddddd", kHelpText8),
    TEXT_PAGE(19, nullptr, kHelpText9),
    // 10 starting: the program folder and the desktop icons.
    {1, 20, "bbbbbbbbbbbCbbbbbbbb", kHelpText10, 12, 8, 126, {NO_FIG, NO_FIG},
     {{{630, 322, 984, 489}, 65, 109}, {{1153, 163, 1256, 286}, 19, 316}},
     {{24, 449, 11, HELP_CAPTION_INK, kHelpIconCaption}},
     -1, {}},
    {1, 31, "bbbbbbbbbbbbbbCbbbbbbbbbbbbbbbb", kHelpText11, 0, 0, 0, {NO_FIG, NO_FIG},
     {{{630, 491, 984, 658}, 65, 172}}, {}, -1, {}},
    TEXT_PAGE(5, nullptr, kHelpText12),
    // 13 to 18 多用户使用
    CONTENTS_PAGE(14, 6, kHelpText13),
    TEXT_PAGE(10, nullptr, kHelpText14),
    TEXT_PAGE(7, nullptr, kHelpText15),
    FIGURE_PAGE(21, "bbbbbnnnsnnnnsnnncbbb", kHelpText16, 5, 2, 228),
    FIGURE_PAGE(25, "bbbbbbnnnsnnnnsnnncbbbbbb", kHelpText17, 6, 2, 228),
    TEXT_PAGE(6, nullptr, kHelpText18),
    // 19 to 21 选定课程
    CONTENTS_PAGE(10, 3, kHelpText19),
    TEXT_PAGE(3, nullptr, kHelpText20),
    FIGURE_PAGE(34, "bbbnnsnnnnnsnnncbbbbbbbbbbbbbbbbbb", kHelpText21, 3, 316, 228),
    // 22 to 38 逆向听写
    CONTENTS_PAGE(40, 23, kHelpText22),
    TEXT_PAGE(4, nullptr, kHelpText23),
    TEXT_PAGE(13, nullptr, kHelpText24),
    TEXT_PAGE(18, nullptr, kHelpText25),
    TEXT_PAGE(17, nullptr, kHelpText26),
    TEXT_PAGE(6, nullptr, kHelpText27),
    TEXT_PAGE(10, nullptr, kHelpText28),
    TEXT_PAGE(7, nullptr, kHelpText29),
    FIGURE_PAGE(28, "bbbbbsnnnnnsnnnnncbbbbbbbbbb", kHelpText30, 5, 2, 454),
    TEXT_PAGE(12, nullptr, kHelpText31),
    FIGURE_PAGE(30, "snnnnsnnnsnncbbbbbbbbbbbbbbbbb", kHelpText32, 0, 316, 454),
    TEXT_PAGE(37, nullptr, kHelpText33),
    FIGURE_PAGE(33, "bbnnnnsnnnnsnncbbbbbbbbbbbbbbbbbb", kHelpText34, 2, 2, 680),
    TEXT_PAGE(17, nullptr, kHelpText35),
    FIGURE_PAGE(25, "bsnnnnsnnnnnncbbbbbbbbbbb", kHelpText36, 1, 316, 680),
    TEXT_PAGE(7, nullptr, kHelpText37),
    FIGURE_PAGE(21, "bbbbnnnnsnnsnnnnnbbbb", kHelpText38, 4, 2, 906),
    // 39 to 49 读来读去
    CONTENTS_PAGE(31, 18, kHelpText39),
    TEXT_PAGE(2, nullptr, kHelpText40),
    FIGURE_PAGE(37, "nnnsnnnsnnnnc" "bbbbbbbbbbbbbbbbbbbbbbbb", kHelpText41, 0, 316, 906),
    TEXT_PAGE(4, nullptr, kHelpText42),
    TEXT_PAGE(8, nullptr, kHelpText43),
    FIGURE_PAGE(26, "bbbbbbsnnnnnnnnnnncbbbbbbb", kHelpText44, 6, 2, 1132),
    TEXT_PAGE(4, nullptr, kHelpText45),
    TEXT_PAGE(8, nullptr, kHelpText46),
    TEXT_PAGE(2, nullptr, kHelpText47),
    FIGURE_PAGE(26, "bbbbnnnnsnnnsnnncbbbbbbbbb", kHelpText48, 4, 316, 1132),
    FIGURE_PAGE(24, "bbbnnnsnnnnsnnncbbbbbbbb", kHelpText49, 3, 2, 1358),
    // 50 to 55 单词汇总
    CONTENTS_PAGE(23, 14, kHelpText50),
    TEXT_PAGE(22, nullptr, kHelpText51),
    FIGURE_PAGE(23, "bbbbsnnnnsnnnnnncbbbbbb", kHelpText52, 4, 316, 1358),
    TEXT_PAGE(7, nullptr, kHelpText53),
    FIGURE_PAGE(23, "snnnsnnnnnnnc" "bbbbbbbbbb", kHelpText54, 0, 2, 1584),
    TEXT_PAGE(7, nullptr, kHelpText55),
    // 56 to 66 句库制作
    CONTENTS_PAGE(28, 19, kHelpText56),
    TEXT_PAGE(9, nullptr, kHelpText57),
    TEXT_PAGE(3, nullptr, kHelpText58),
    TEXT_PAGE(13, nullptr, kHelpText59),
    TEXT_PAGE(8, nullptr, kHelpText60),
    TEXT_PAGE(10, nullptr, kHelpText61),
    TEXT_PAGE(10, nullptr, kHelpText62),
    {1, 50, "bbbbbbbbbbb" "snnnnnnnnnnnc" "bb" "nnnnsnnnnnnnc" "bbbbbbbbbbb", kHelpText63, 0, 0, 0,
     {FIG(11, 316, 1584), FIG(26, 2, 1810)}, {}, {}, -1, {}},
    FIGURE_PAGE(42, "snnnnsnnnnnnc" "bbbbbbbbbbbbbbbbbbbbbbbbbbbbb", kHelpText64, 0, 316, 1810),
    FIGURE_PAGE(43, "bbbbbbbbbb" "snnnnsnnnnnnc" "bbbbbbbbbbbbbbbbbbbb", kHelpText65, 10, 630, 906),
    FIGURE_PAGE(30, "bbb" "nnnsnnnnnnnnc" "bbbbbbbbbbbbbb", kHelpText66, 3, 944, 906),
    // 67 to 73 学习成绩
    CONTENTS_PAGE(32, 26, kHelpText67),
    FIGURE_PAGE(17, "snnnnnnsnnnnc" "bbbb", kHelpText68, 0, 630, 1132),
    FIGURE_PAGE(18, "nnnsnnnnnnnnc" "bbbbb", kHelpText69, 0, 944, 1132),
    FIGURE_PAGE(17, "nnnsnnnnnnnnc" "bbbb", kHelpText70, 0, 630, 1358),
    FIGURE_PAGE(19, "nnnsnnnnnnnnc" "bbbbbb", kHelpText71, 0, 944, 1358),
    FIGURE_PAGE(21, "nnnsnnnnnnnnc" "bbbbbbbb", kHelpText72, 0, 630, 1584),
    // 73 the personal file: one picture off the grid, its caption 46 pixels in.
    {1, 18, "bbbbbbbbbbbbbb" "C" "bbb", kHelpText73, 0, 0, 0, {NO_FIG, NO_FIG}, {{{630, 660, 984, 827}, 65, 172}}, {},
     -1, {}},
};

// The pointer leads into the static table: it stays valid for the whole run and must not be freed.
// Callers have to test for null before they use it.
const HelpPageForm* HelpPageForm_Take(int n) {
    // Both ends are tested because n is a signed tree line; -1 for no line gives null, as does the
    // first number past the table.
    if (n < 0 || n >= HELP_PAGE_COUNT) return nullptr;
    return &kHelpPage[n];
}

// Answers from the table alone, without looking at the texts themselves, so an existing array with
// empty lines still counts as written.
int HelpPageText_Ready(int n) {
    const HelpPageForm* form = HelpPageForm_Take(n);
    // The null test must come first, since a number outside the table has no form to look into. A
    // row filled with zeros has null texts and gives 0 as well.
    return form != nullptr && form->texts != nullptr;
}
