// What the windows show while the program waits on the disk: the core's
// file layer presents what is drawn before a commit's syncs
// (core/file/base_trans), so that a key's or a click's pixels do not wait
// for the store that comes after them. Not included by win.h: only the
// core asks.
#pragma once

// Presents every top-level window drawn on since its last present, as the
// ends of drawing do (ReleaseDC, EndPaint), whether or not a device context
// on it is still held; a window not drawn on is left alone.
void PlatDrawn_Present();
