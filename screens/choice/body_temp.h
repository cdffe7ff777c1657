// The developer dumps of the library choice screen, which nothing in the
// program calls (the developer tool runner starts them with the screen
// running): its two working tables as text, the highlighted library's
// sentences as a page, and the editing-pay statement of a library. Each
// writes into "\Temp\", opens the file in the viewer in developer mode only
// and reports under its own name.
#pragma once

#define BODY_TEMP_SORT_NAME "zzzTemp.txt"
#define BODY_TEMP_HEAD_NAME "zzzHead.txt"
#define BODY_TEMP_PAY_NAME "zzzGPays.txt"
#define BODY_TEMP_WRAP 100  // the page's line width

// "BodySort.tmp" as "zzzTemp.txt": one line per volume.
int BodySortTempTo_Text();
// "BodyHead.tmp" as "zzzHead.txt": four lines per title and the count.
int BodyHeadTempTo_Text();
// The highlighted library's titles, sentences, translations and facts as
// "\Temp\" + its name with the extension "txt".
int BodyTempBookPage_Make();
// The pay statement "zzzGPays.txt" of the highlighted library (a
// translation counts when it is not "(译文暂无)").
int BodyGnawPayTo_Text();
// The same for the chosen library (a translation counts when it is neither
// empty nor "(译文暂无)").
int BodyGnawPay_Text();
