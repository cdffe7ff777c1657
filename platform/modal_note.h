// The modal windows of the layer told on standard error where nobody sees
// the display: the launcher runs the program on an X server of its own when
// the learner has none and says so with QIV_HEADLESS_SERVER=1 (read once, at
// the start). Then every message box, open-file window and dialog writes
// its title (a box also its text) in UTF-8 as it opens, and the answer a
// stop signal gave it, so the terminal shows what the window said. Not
// included by win.h: the layer's modal windows call it.
#pragma once

// Whether the program's display is one nobody sees.
bool PlatModalNote_Wanted();
// A modal window opens: kind in words ("box", "open-file window",
// "dialog"), its title and text in GBK (text may be empty).
void PlatModalNote_Open(const char* kind, const char* title, const char* text);
// A stop signal answered the modal window that opened last with the button
// labelled answer (GBK).
void PlatModalNote_Answer(const char* answer);
