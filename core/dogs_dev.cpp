// Developer mode: the five developer flags.
#include "core/dogs_dev.h"

#include "core/file/base_file.h"
#include "core/dogs_dev_test.h"
#include "core/file/file_text.h"
#include "core/link.h"

// Bit k is flag k + 1. Only a developer build starts with them on.
#ifdef QIV_DEVELOPER
static int gDogsDevFlags = 0x1F;
#else
static int gDogsDevFlags = 0;
#endif

// Bits above the fifth are dropped, because DogsDevMode_Test compares the whole value with zero: a
// mask of 0x20 would otherwise report developer mode with all five flags off.
void DogsDevFlags_TestSet(int mask) { gDogsDevFlags = mask & 0x1F; }

// number must be 1 to 5. With flags 0x04, number 3 shifts by 2 and gives 1, while number 2 gives
// 0.
static int DogsDevFlag_Take(int number, int* flag) {
    *flag = (gDogsDevFlags >> (number - 1)) & 1;
    return 1;
}

int DogsDevMachineOne_Test(int* flag) { return DogsDevFlag_Take(1, flag); }
int DogsDevMachineTwo_Test(int* flag) { return DogsDevFlag_Take(2, flag); }
int DogsDevMachineThree_Test(int* flag) { return DogsDevFlag_Take(3, flag); }
int DogsDevMachineFour_Test(int* flag) { return DogsDevFlag_Take(4, flag); }
int DogsDevMachineFive_Test(int* flag) { return DogsDevFlag_Take(5, flag); }

int DogsDevMode_Test() { return gDogsDevFlags != 0; }

static DogsDevTextSeen gDogsDevTextSeen = nullptr;

void DogsDevTextSeen_Set(DogsDevTextSeen seen) { gDogsDevTextSeen = seen; }

int DogsDevText_Open(const char* path) {
    // The listener is called ahead of the flag check, so it also hears of dumps that are not
    // opened.
    if (gDogsDevTextSeen != nullptr) gDogsDevTextSeen(path);
    int one = 0, two = 0;
    DogsDevMachineOne_Test(&one);
    DogsDevMachineTwo_Test(&two);
    if (!one && !two) return 0;
    return BaseTextOut_NOTEPAD(path);
}

int DogsDevUserFile_Take() {
    int one = 0;
    DogsDevMachineOne_Test(&one);
    return one;
}

int DogsDevTemp_Write(const char* name, const std::string& text) {
    char path[MAX_PATH];
    LinkCurr_Dir(path, "\\Temp\\", name);
    if (path[0] == 0 || !FileText_Save(path, text.data(), (DWORD)text.size())) return 0;
    // The result is ignored: once the text is saved, a dump that was not opened still counts as
    // success.
    DogsDevText_Open(path);
    return 1;
}
