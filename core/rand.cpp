// The program's random numbers.
#include "core/rand.h"

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "platform/win.h"

// The built-in pool: 75 four-digit numbers, 15 to a row.
static const char* const kRandPool[5] = {
    "482910735566201938471205836694017329558140627793310586204917",
    "730164295083617742098451366295810473526019843758106294375108",
    "159372648027493185602749381056234971820356497102836415907265",
    "964208317540692883015726491338057264190547382966013857420361",
    "271853096419482765301492875640183927564031289756104637289514",
};

// Each fill with n of 0 or more sets this state again from the clock, so it also restarts the
// sequence for the other callers of RandNext_Value.
static uint32_t gRandState = 1;
// The last index given, whatever its n was. It starts at 0, so a first draw of 0 counts as a
// repeat.
static int gRandLastIndex = 0;

// The shared generator, the runtime's classic linear congruence.
int RandNext_Value() {
    // Unsigned overflow supplies the modulus 2^32. From state 1 the new state is 2745024 and the
    // value returned is 41.
    gRandState = gRandState * 214013u + 2531011u;
    return (int)((gRandState >> 16) & 0x7FFF);
}

// Seconds since 1970 from the host clock.
static uint32_t RandClock_Seconds() {
    SYSTEMTIME now;
    FILETIME stamp;
    GetSystemTime(&now);
    if (!SystemTimeToFileTime(&now, &stamp)) return 0;
    uint64_t ticks = ((uint64_t)stamp.dwHighDateTime << 32) | stamp.dwLowDateTime;
    // FILETIME counts steps of 100 nanoseconds from 1601; the subtraction moves the start to 1970.
    return (uint32_t)(ticks / 10000000u - 11644473600u);
}

static uint32_t RandPool_Take(int k) {
    // k must be 0 to 74. For k = 17 the row is 1 and the offset 8, which gives 5083.
    const char* digits = kRandPool[k / 15] + (k % 15) * 4;
    return (uint32_t)((digits[0] - '0') * 1000 + (digits[1] - '0') * 100 + (digits[2] - '0') * 10 + (digits[3] - '0'));
}

// Mixes bytes of the optional seed file "\Sound\Seed.wav" into the numbers
// at every position i with i mod 4 of 0 or 2.
static void RandSeedFile_Mix(uint32_t* numbers, int n) {
    char path[80];
    LinkCurr_Dir(path, "\\Sound\\", "Seed.wav");
    DWORD size = 0;
    // The start is at most 127 and the pairs take at most n + 1 bytes, so n + 128 bytes are
    // enough: for n = 5, three pairs from 127 end at byte 132.
    if (!BaseFile_Exist(path) || !FileGet_Size(path, &size) || size < (DWORD)n + 128) return;
    HANDLE file;
    if (!BaseFileOpen_READ(path, &file)) return;
    uint32_t start = 0;
    RandGet_Seed(&start, 128);
    if (BaseFileSet_Point(file, start)) {
        for (int i = 0; i < n; i++) {
            if (i % 4 == 1 || i % 4 == 3) continue;
            unsigned char pair[3];
            if (!BaseFileReadCurr_BYTE(file, pair, 2)) break;
            numbers[i] = (uint32_t)pair[1] * 64 + pair[0];
        }
    }
    BaseFile_Close(file);
}

int RandNumber_Fill(uint32_t* numbers, int n) {
    if (n < 0) return 0;
    gRandState = RandClock_Seconds();
    uint32_t k = 0;
    RandGet_Seed(&k, 75);
    for (int i = 0; i < n; i++) {
        if (i % 4 == 3) {
            numbers[i] = RandPool_Take((int)k);
            k = (k + 1) % 75;
        } else {
            numbers[i] = (uint32_t)RandNext_Value();
        }
    }
    RandSeedFile_Mix(numbers, n);
    // The generator reaches 32767 and a byte pair 16575, so the reduction has to follow both.
    for (int i = 0; i < n; i++) numbers[i] %= 10000;
    return 1;
}

int RandIndex_Take(int* index, int n) {
    *index = 0;
    // A count below 1 has no index to give (and no remainder to take).
    if (n < 1) return 0;
    int r = 0;
    // The limit ends the search where a repeat can't be avoided: with n = 1 every try gives 0, and
    // the third is accepted.
    for (int attempt = 0; attempt < 3; attempt++) {
        uint32_t numbers[5], j = 0;
        RandNumber_Fill(numbers, 5);
        RandGet_Seed(&j, 5);
        r = (int)(numbers[j] % (uint32_t)n);
        if (r != gRandLastIndex) break;
    }
    gRandLastIndex = r;
    *index = r;
    return 1;
}

int RandGet_Seed(uint32_t* value, int n) {
    *value = 0;
    DWORD ticks = 0;
    BaseGetTick_Count(&ticks);
    if (n > 0) *value = ticks % (uint32_t)n;
    return FuncFail_Flag(1, "RandGet_Seed");
}
