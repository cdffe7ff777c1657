/*
 * Builds the files of a shipped edition on the test drives: an official folder, editions copied
 * from it, and the program's own pack, configuration and demo file. The official folder must be
 * filled before an edition is made from it, because the copies read their bytes there.
 * ReleaseDemo_Make produces the program's side, and ReleaseUserCopy_Fill carries that
 * configuration and demo file over to an edition, so they must exist by then. Steps are chained
 * with &&, so one failure skips the writes that depend on it and reaches the caller as false.
 */
#include "tests/release/ripe_edition.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_conf.h"
#include "core/field_scram.h"
#include "library/gnaw_food.h"
#include "records/dawn_level.h"
#include "records/loon_config.h"
#include "records/loon_user.h"
#include "tests/release/release_fixture.h"
#include "tools/release/ripe_user.h"

// The size 18 is also written in the header, so a new name needs both changed. A size larger than
// the list would leave null pointers at the end, which the loops below would append to a string.
const char* const kReleaseModule[18] = {"XatYB.idx",    "Qiv.cfg",     "QivChord.wav", "QivDG.dat",   "VubBody.wav",
                                        "VubCard.wav",  "VubCChar.fon", "VubCD.dat",   "VubDel.wav",  "VubDing.wav",
                                        "VubEChar.fon", "VubEnd.wav",  "VubHChar.fon", "VubType.wav", "VubVeCo.wav",
                                        "VubVeNo.wav",  "VubVeOv.wav", "VubWind.wav"};

bool ReleaseOfficial_Fill() {
    bool ok = TestHostFile_Write(RELEASE_OFFICIAL "\\安装运行.txt", "readme") &&
              TestHostFile_Write(RELEASE_OFFICIAL "\\安装运行_盒装.txt", "boxed readme") &&
              TestHostFile_Write(RELEASE_OFFICIAL "\\安装运行_岚岫.txt", "partner readme") &&
              TestHostFile_Write(RELEASE_OFFICIAL "\\Qiv", std::string(2048, 'q'));
    // The comparison with QivDG.dat is by text, through std::string, not by pointer. Its 1023
    // bytes stay one short of a kilobyte, which the file statistics test relies on.
    for (const char* name : kReleaseModule)
        ok = ok && TestHostFile_Write(std::string(RELEASE_OFFICIAL "\\Module\\") + name,
                                      name == std::string("QivDG.dat") ? std::string(1023, 'd') : name);
    return ok && TestHostFile_Write(RELEASE_OFFICIAL "\\User\\QivUse00.dat", "demo");
}

// The variant named by readme is read from the official folder but stored under the plain name, so
// a boxed edition has the boxed text in the ordinary readme file.
bool ReleaseOfficialCopy_Fill(const std::string& edition, const char* readme) {
    bool ok = TestHostFile_Write(edition + "\\安装运行.txt", TestHostFile_Read(std::string(RELEASE_OFFICIAL "\\") + readme)) &&
              TestHostFile_Write(edition + "\\Qiv\\Qiv", TestHostFile_Read(RELEASE_OFFICIAL "\\Qiv"));
    for (const char* name : kReleaseModule)
        ok = ok && TestHostFile_Write(edition + "\\Qiv\\Module\\" + name,
                                      TestHostFile_Read(std::string(RELEASE_OFFICIAL "\\Module\\") + name));
    return ok && TestHostFile_Write(edition + "\\Qiv\\User\\QivUse00.dat", "DEMO");
}

bool ReleasePack_Make(int words) {
    std::string path = TestProgram_Path("Module", "QivDG.dat");
    // The whole file is laid out first: records start at 1222000, take 121 bytes each, and one
    // byte follows them. For 3 words that is 1222000 + 363 + 1 = 1222364 bytes.
    if (!TestHostFile_Write(path, std::string(1222000 + 121 * words + 1, '\x01'))) return false;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(path.c_str(), &file)) return false;
    int fields = 0;
    // Starts at 1 for the blank that opens each record. With the field widths 20 + 30 + 40 + 30
    // this makes 121, the stride of the records below.
    DWORD length = 1;
    bool ok = DataHeader_Empty(file, 4000);
    for (const char* field : {"BJ       C  20", "DC       C  30", "CY       C  40", "ZXC      C  30"})
        ok = ok && Data_Field(file, field, &fields, &length);
    ok = ok && DataHeader_Para(file, 4000, 1222000, fields, length);
    for (int i = 0; ok && i < words; i++) {
        char record[128];
        // The text is 121 characters plus the terminator, which fits the 128 bytes. Padding counts
        // bytes, so the Chinese word does not shift the last field.
        snprintf(record, sizeof record, " %-20s%-30s%-40s%-30s", "C", ("word" + std::to_string(i)).c_str(), "词",
                 ("word" + std::to_string(i)).c_str());
        FieldTableThree_Code(record);
        ok = BaseFile_Write(file, 1222000 + 121 * i, record, 121);
    }
    ok = ok && DataFillRec_Num(file, 4000, words);
    BaseFile_Close(file);
    return ok;
}

bool ReleaseCfg_Make(bool third) {
    char conf[80];
    DogsVcfgFile_Path(conf);
    std::string cfg = TestProgram_Path("Temp", "Vub.cfg");
    bool ok = BaseFile_Create(conf) && DogsVcfgDataSure_Exist() && DogsVcfgEntry_Save(DOGS_VCFG_LOGIN_NAME, RIPE_USER_NAME) &&
              DogsVcfgEntry_Save(DOGS_VCFG_LOGIN_FILE, RIPE_USER_FILE) && DogsVcfgLogin_Keep(conf) &&
              (!third || DogsVcfgEntry_Save("[逆向音效]", "On")) && BaseFile_Copy(conf, cfg.c_str());
    // The delete stands first so that the working file goes even when an earlier step failed; with
    // the operands swapped, a failure would leave it behind.
    return BaseFile_Delete(conf) && ok;
}

std::string ReleaseUser_Path() { return TestProgram_Path("User", RIPE_USER_FILE); }

bool ReleaseUser_Make(const char* password, const char* library) {
    std::string path = ReleaseUser_Path();
    FileExist_Delete(path.c_str());
    return LoonUserNamed_Create(RIPE_USER_FILE, RIPE_USER_NAME, password) &&
           LoonConfig_Rank(path.c_str(), "[当前选中句库]", library) && DawnLoonList_Fill(path.c_str());
}

bool ReleaseDemo_Make(const char* password, const char* library) {
    std::string ini = TestProgram_Path("", "QivDev.ini");
    // The setting is appended, so the ini's other lines stay. This relies on the existing text
    // ending in a line break.
    return TestHostFile_Write(ini, TestHostFile_Read(ini) + "demopass = " + password + "\r\n") && ReleasePack_Make(3) &&
           ReleaseCfg_Make(false) && ReleaseUser_Make(password, library);
}

bool ReleaseUserCopy_Fill(const std::string& edition, const char* library) {
    std::string list = edition + "\\Qiv\\Temp\\VubBook.dat";
    bool ok = BaseFile_Copy(TestProgram_Path("Temp", "Vub.cfg").c_str(), (edition + "\\Qiv\\Module\\Vub.cfg").c_str()) &&
              BaseFile_Copy(ReleaseUser_Path().c_str(), (edition + "\\Qiv\\User\\" RIPE_USER_FILE).c_str()) &&
              GnawFoodCreate_File(list.c_str());
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD n = 0, count = 0, length = 0, start = 0;
    ok = ok && BaseFileOpen_READ_WRITE(list.c_str(), &file);
    // Nothing is open when this returns. Past this point the handle is valid and is closed once,
    // whether or not the writes succeed.
    if (!ok) return false;
    // The blank record must exist before its text is written. The name goes to start + 1, past the
    // record's first byte, and without a terminator.
    ok = DataAppendOne_Blank(file, 0, &n) && Data_Stru(file, 0, &count, &length, &start) &&
         BaseFile_Write(file, start + 1, library, (DWORD)strlen(library));
    BaseFile_Close(file);
    return ok && ReleaseLib_Make(edition + "\\Qiv\\Sentence\\" + library, 12, 1);
}
