// The advice window "“逆向听写”学习方法的建议": three short paragraphs on how
// to practise reverse dictation, a tick "下次进入时不再显示此建议" kept in the
// learner's settings and a close button. It opens by itself when the
// dictation screen starts, unless ticked, and from the screen's advice
// button; closing it sends WM_COMMAND 209.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "records/hooks_rec.h"

#define IDEA_CLASS_NAME "IdeaWindow"
#define IDEA_TITLE "“逆向听写”学习方法的建议"
#define IDEA_WIDTH 380
#define IDEA_HEIGHT 285
#define IDEA_NOTIFY 209
#define IDEA_KEY "[逆向弹出建议窗口]"
#define IDEA_OWNER_SIZE 16

extern HWND gIdeaWnd;
extern int gIdeaOpen;
extern char gIdeaOwner[IDEA_OWNER_SIZE];
extern PopShare gIdeaPop;

int Idea_Start(HWND owner, const char* page);
int Idea_End();
int IdeaExit_Echo();
void IdeaPush_Init();
void IdeaPush_Draw(HDC dc, int entry, int up);
int IdeaTickPush_Draw(HDC dc, int x, int y, int up, int on);
int IdeaGrayPush_Draw(HDC dc, int left, int top, int right, int bottom, const char* label, int up, int on);
void IdeaBack_Draw(HDC dc, int width, int height);
void IdeaText_Draw(HDC dc);
int IdeaConfig_Save();
int IdeaPush_Press(HDC dc, int x, int y);
int IdeaPush_Release();
void IdeaPush_Hover(HDC dc, int x, int y);
LRESULT IdeaWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
