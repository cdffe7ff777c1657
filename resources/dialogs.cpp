// Dialog templates of the one-line entry dialog: one per owner, none with
// controls of its own, since the dialog draws its face, buttons and edit
// field itself and resizes itself when it starts.
#include "resources/dialogs.h"

#include "platform/win_dialog.h"
#include "platform/win_window.h"

// Sizes were laid out in dialog units of the 10-point system font; its
// base units are 2 pixels by 2 pixels in the layer's 8 by 16 system font.
static const int kDialogUnitPixels = 2;
static const DWORD kEntryDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

static const PlatDlgTemplate gResDialogs[] = {
    {163, "[Lexamo]创建句库文件", kEntryDialogStyle, 148 * kDialogUnitPixels, 88 * kDialogUnitPixels, nullptr, 0},
    {165, "Dialog", kEntryDialogStyle, 147 * kDialogUnitPixels, 78 * kDialogUnitPixels, nullptr, 0},
    {166, "Dialog", kEntryDialogStyle, 188 * kDialogUnitPixels, 98 * kDialogUnitPixels, nullptr, 0},
    {167, "Dialog", kEntryDialogStyle, 188 * kDialogUnitPixels, 98 * kDialogUnitPixels, nullptr, 0},
};

void ResDialogs_Install() { PlatDlgTemplates_Register(gResDialogs, (int)(sizeof gResDialogs / sizeof gResDialogs[0])); }
