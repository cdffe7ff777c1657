// The shared program folder and start of the main window tests.
#include "tests/app/app_fixture.h"

#include <filesystem>
#include <system_error>

#include "frame/body_jkname.h"
#include "frame/host_start.h"
#include "frame/host_test.h"
#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_conf.h"
#include "dictionary/dage_pack.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_file.h"
#include "records/loon_bead.h"
#include "records/loon_config.h"
#include "records/loon_diet.h"
#include "records/loon_rope.h"
#include "records/loon_rush.h"
#include "records/loon_study.h"
#include "records/loon_user.h"
#include "records/loon_yard.h"
#include "resources/resources.h"
#include "tests/core/file/data_test_util.h"
#include "tests/library/lib_fixture.h"

// Hands back the library's path, or an empty string once a step has failed. The && chain stops at
// the first failure, so a half-filled library can stay on disk, and callers have to test the
// result with empty().
std::string AppLibrary_Make(const char* name, int volume, int lesson, int sentences) {
    std::string path = LibTestLibrary_Make(name, volume, lesson);
    bool ok = !path.empty() && GnawFillRec_Num(path.c_str(), "Sent", (DWORD)sentences) &&
              GnawGwjmBasePara_Save(path.c_str(), "分类", "日常英语") &&
              GnawGwjmBasePara_Save(path.c_str(), "英文标题", "Everyday English 1") &&
              GnawGwjmBasePara_Save(path.c_str(), "中文标题", "日常英语第一课");
    return ok ? path : std::string();
}

// LoonUser_Create and LoonGateInfo_Save take the bare file name, while LoonConfig_Rank needs the
// full path under "User". An empty library skips the last step and still counts as success; a null
// one is not allowed, because its first character is read.
bool AppUser_Make(const char* file, const char* name, const char* library) {
    std::string path = TestProgram_Path("User", file);
    return LoonUser_Create(file) && LoonGateInfo_Save(file, name, "wabnex") &&
           (library[0] == 0 || LoonConfig_Rank(path.c_str(), "[当前选中句库]", library));
}

// The entry calls take no path, so the settings are first built in the working file that
// DogsVcfgFile_Path names, then copied to "Module".
bool AppVcfg_Make(const char* name, const char* file) {
    char path[MAX_PATH];
    if (!DogsVcfgFile_Path(path) || !BaseFile_Create(path) || !DogsVcfgDataSure_Exist()) return false;
    bool ok = DogsVcfgEntry_Save(DOGS_VCFG_LOGIN_NAME, name) && DogsVcfgEntry_Save(DOGS_VCFG_LOGIN_FILE, file) &&
              BaseFile_Copy(path, TestProgram_Path("Module", "Vub.cfg").c_str());
    // The delete stands left of && so that the working file is removed even when an entry or the
    // copy failed.
    return BaseFile_Delete(path) && ok;
}

// The syllabus pack with its four tables empty at their fixed places (the
// file reaches the last table's first record): the personal file's word
// table then needs no words, and every lookup finds nothing.
static bool AppPack_Make() {
    // "Find" must be the table placed last, since its data offset sets the file's size: with
    // dataAt at 1000 the file gets 1001 zero bytes, offsets 0 to 1000.
    const DageTableInfo* last = DageTable_Info("Find");
    std::string path = TestProgram_Path("Module", "QivDG.dat");
    if (!TestHostFile_Write(path, std::string(last->dataAt + 1, '\0'))) return false;
    HANDLE file;
    if (!BaseFileOpen_READ_WRITE(path.c_str(), &file)) return false;
    bool ok = true;
    // After a failure ok stays false and the remaining writes are skipped, but the loop still runs
    // out, so the one close below serves both outcomes.
    for (const char* name : {"Unit", "Well", "List", "Find"}) {
        const DageTableInfo* t = DageTable_Info(name);
        int fields = 0;
        // Both totals start afresh for each table and are passed by address through its fields;
        // the header is completed only afterwards, from their final values. The length starts at
        // 1, not 0.
        DWORD length = 1;
        ok = ok && DataHeader_Empty(file, t->headAt);
        for (int f = 0; f < t->fieldCount; f++) ok = ok && Data_Field(file, t->fields[f], &fields, &length);
        ok = ok && DataHeader_Para(file, t->headAt, t->dataAt, fields, length);
    }
    BaseFile_Close(file);
    return ok;
}

// An empty dictionary table "\Module\VubCD.dat".
static bool AppDict_Make() {
    return DataTestTable_Make(TestProgram_Path("Module", "VubCD.dat"), {"DC       C  30", "YB       C  30", "CY       C  40"},
                              {});
}

// A copy, not a link: the layer's opens keep other processes out of a file,
// so tests running side by side could not all read one shared font.
static bool AppFont_Share(const char* name) {
    // With an error code, a failed copy is reported by the return value instead of an exception.
    // copy_file without options also fails when the target exists, so the folder must not hold the
    // font yet.
    std::error_code error;
    std::filesystem::copy_file(std::string(QIV_MODULE_DIR) + "/" + name,
                               TestHost_Path(TestProgram_Path("Module", name)), error);
    return !error;
}

// Everything but the fonts, which are the build's own and copied afresh.
static bool AppInstallOwn_Make() {
    // The shared constants tie the parts together: the settings name the user file made just
    // before, and that user's chosen library is the one made before it. The first failure ends the
    // chain.
    return TestHostFile_Write(TestProgram_Path("", "Qiv"), "") && AppPack_Make() && AppDict_Make() &&
           TestHostFile_Write(TestProgram_Path("Temp", "VubBook.dat"), "") &&
           !AppLibrary_Make(APP_LIBRARY, 1, 1, 5).empty() && AppUser_Make(APP_USER_FILE, APP_USER_NAME, APP_LIBRARY) &&
           AppVcfg_Make(APP_USER_NAME, APP_USER_FILE);
}

bool AppInstall_Make() {
    // The pack and the demo user's hashed password are made once per test
    // program and copied.
    return TestTemplate_Fill("install", AppInstallOwn_Make) && AppFont_Share("VubHChar.fon") &&
           AppFont_Share("VubEChar.fon") && AppFont_Share("VubCChar.fon");
}

// The class has to be registered before a window of it can be created. The global is read only
// after the queue has run, so the result is the handle as the late start-up left it.
HWND AppQiv_Start() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    QivClass_Register(instance);
    if (!QivWindow_Create(instance, SW_SHOWNORMAL)) return nullptr;
    PlatHeadless_Pump();
    return gQivMainWnd;
}

// GetPixel reads through a device context, so the bitmap is selected into a temporary one. The old
// object goes back before the context is deleted, which leaves the host's bitmap free to be
// selected elsewhere.
COLORREF AppBack_Pixel(int x, int y) {
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, gHostBackBmp);
    COLORREF colour = GetPixel(memory, x, y);
    SelectObject(memory, old);
    DeleteDC(memory);
    return colour;
}

// Sheet pixel (i, j) is compared with window pixel (x + i - left, y + j - top): with x = 100 and
// left = 20, sheet column 25 meets window column 105. Both loops stop at the first difference, and
// a rectangle with right below left or bottom below top counts as shown.
bool AppSprite_Shown(HWND wnd, int x, int y, int left, int top, int right, int bottom) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, gHostSpriteBmp);
    bool same = true;
    for (int j = top; same && j <= bottom; j++)
        for (int i = left; same && i <= right; i++) same = GetPixel(dc, i, j) == PlatHeadless_Pixel(wnd, x + i - left, y + j - top);
    SelectObject(dc, old);
    DeleteDC(dc);
    return same;
}

int AppBox_Count() { return (int)PlatBoxRecords_Get().size(); }

// When no box was shown, both strings keep what the caller had in them.
bool AppBox_Last(std::string* title, std::string* text) {
    const auto& boxes = PlatBoxRecords_Get();
    if (boxes.empty()) return false;
    *title = boxes.back().title;
    *text = boxes.back().text;
    return true;
}

// The test's folder is already in gBaseProgramDir.
static int AppDir_Keep() { return 1; }

// The base class goes first because the installation is written into the test folder it provides.
// A failed installation skips the test body but not TearDown, which is why the window handle is
// cleared beforehand.
void AppTest::SetUp() {
    ProgramDirTest::SetUp();
    Resources_Install();
    QivHooks_Install();
    HostDirFind_TestSet(AppDir_Keep);
    PlatDriveType_Set(DRIVE_FIXED);
    gQivMainWnd = nullptr;
    gHostCurrScreen = 0;
    ASSERT_TRUE(AppInstall_Make());
}

// The window is destroyed and its last messages are handled while the folder and the hooks are
// still in place. IsWindow covers a test that closed the window itself and left the handle set.
void AppTest::TearDown() {
    if (gQivMainWnd != nullptr && IsWindow(gQivMainWnd)) DestroyWindow(gQivMainWnd);
    PlatHeadless_Pump();
    gQivMainWnd = nullptr;
    HostDirFind_TestSet(nullptr);
    PlatDriveType_Set(DRIVE_UNKNOWN);
    ProgramDirTest::TearDown();
}

// An empty result can mean no records, no current path or a table that did not open. Records that
// fail to read are left out, so positions may shift. The length must not exceed the 1200-byte
// buffer, and zero bytes within a record are kept.
std::vector<std::string> AppTest::Records(const char* name, int length) {
    std::vector<std::string> out;
    char path[LOON_PATH_SIZE], record[1200];
    LoonTable table;
    if (!LoonCurrPath_Take(path) || !LoonTable_Open(path, name, (DWORD)length, 0, &table)) return out;
    for (DWORD i = 0; i < table.count; i++)
        if (LoonRecord_Read(&table, i, record)) out.push_back(std::string(record, (size_t)length));
    LoonTable_Close(&table);
    return out;
}

// Each listed name gets an entry, even when its table could not be read, so two results taken
// before and after a run can be compared with ==.
std::map<std::string, std::vector<std::string>> AppTest::Stored() {
    const struct {
        const char* name;
        int length;
    } kTables[] = {{"Yard", LOON_YARD_RECORD_LEN}, {"Rush", LOON_RUSH_RECORD_LEN},
                   {"Diet", LOON_DIET_RECORD_LEN}, {"Bead", LOON_BEAD_RECORD_LEN},
                   {"Rope", LOON_ROPE_RECORD_LEN}, {"Config", 1 + 2 * LOON_CONFIG_TEXT_LEN}};
    std::map<std::string, std::vector<std::string>> stored;
    for (const auto& t : kTables) stored[t.name] = Records(t.name, t.length);
    return stored;
}
