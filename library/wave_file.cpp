// WAVE file utilities: parsing and checking WAVE files, block heads in
// containers, play times, copies, appends, joins and silence.
#include "library/wave_file.h"

#include <cstring>
#include <new>

#include "core/file/base_file.h"
#include "core/func.h"
#include "core/trace.h"

// These ten variables are shared by every header parse, so a second parse overwrites the first;
// WaveFile_Fact copies them out for that reason. The starting values describe an empty 8-bit mono
// file: RIFF size 36 is data offset 44 less the 8 bytes that the size does not count.
DWORD gWaveHeadRate = 11025;
DWORD gWaveHeadBits = 8;
DWORD gWaveHeadChannels = 1;
DWORD gWaveHeadAlign = 1;
DWORD gWaveHeadDataSize = 0;
DWORD gWaveHeadRiffSize = 36;
DWORD gWaveHeadByteRate = 11025;
DWORD gWaveHeadDataOffset = 44;
DWORD gWaveHeadFormatTag = 1;
DWORD gWaveHeadFmtSize = 16;

// A copy moves through one heap buffer of at most this size, halved while
// it cannot be had, down to the smallest.
#define WAVE_COPY_BUFFER_MAX 16384
// Halving from 16384 gives seven sizes to try, with 256 the last.
#define WAVE_COPY_BUFFER_MIN 256
// The data chunk is looked for below this data offset, and at this one.
#define WAVE_SCAN_LIMIT 5000
// A data offset, so the chunk id itself is looked for 8 bytes earlier, at 4100.
#define WAVE_FAR_DATA 4108
// A raw block (no valid head) is 8-bit mono at this rate.
#define WAVE_RAW_RATE 11025

// ---------------------------------------------------------------------------
// Little-endian fields

static DWORD WaveGet32(const unsigned char* p) {
    return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24);
}

static DWORD WaveGet16(const unsigned char* p) { return (DWORD)p[0] | ((DWORD)p[1] << 8); }

static void WavePut32(unsigned char* p, DWORD v) {
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
    p[2] = (unsigned char)(v >> 16);
    p[3] = (unsigned char)(v >> 24);
}

static void WavePut16(unsigned char* p, DWORD v) {
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
}

char* WavShift_Byte(char* pair, DWORD a, DWORD b) {
    WavePut32((unsigned char*)pair, a);
    WavePut32((unsigned char*)pair + 4, b);
    return pair;
}

int WavShift_Int(const char* pair, DWORD* a, DWORD* b) {
    *a = 0;
    *b = 0;
    // The two blanks are the low 16 bits of a, so any a ending in 0x2020, such as 0x00012020,
    // reads back as no clip. WaveTailStart_Take keeps block starts off such values.
    if (pair[0] == ' ' && pair[1] == ' ') return 1;
    *a = WaveGet32((const unsigned char*)pair);
    *b = WaveGet32((const unsigned char*)pair + 4);
    return 1;
}

// ---------------------------------------------------------------------------
// Formats

int WaveFormat_Valid(DWORD rate, DWORD bits, DWORD channels) {
    return (rate == 11025 || rate == 22050 || rate == 44100) && (bits == 8 || bits == 16) &&
           (channels == 1 || channels == 2);
}

// Must give the same values as the initialisers of the variables above.
static void WaveHead_Default() {
    gWaveHeadRate = 11025;
    gWaveHeadBits = 8;
    gWaveHeadChannels = 1;
    gWaveHeadAlign = 1;
    gWaveHeadDataSize = 0;
    gWaveHeadRiffSize = 36;
    gWaveHeadByteRate = 11025;
    gWaveHeadDataOffset = 44;
    gWaveHeadFormatTag = 1;
    gWaveHeadFmtSize = 16;
}

// 1 when the four bytes at offset of the file are "data".
static int WaveChunk_IsData(HANDLE file, DWORD offset) {
    // The fifth byte takes the zero that a read leaves behind the data; the other read buffers
    // here are one byte longer for the same reason.
    unsigned char id[5];
    return BaseFileBYTE_Read(file, offset, id, 4) && memcmp(id, "data", 4) == 0;
}

// The data offset of the data chunk found by scanning byte by byte below
// WAVE_SCAN_LIMIT (and below the file size); 0 when there is none.
static DWORD WaveData_Scan(HANDLE file, DWORD size, DWORD from) {
    DWORD limit = size < WAVE_SCAN_LIMIT ? size : WAVE_SCAN_LIMIT;
    if (from >= limit) return 0;
    // The ids tested lie at from - 8 .. limit - 9, four bytes each.
    DWORD first = from - 8;
    // Comes to limit - from + 3 bytes, one read for the whole scan. With from 56 and limit 1000 it
    // is 947 bytes, 48 to 994, and the last id tested lies at 991.
    DWORD n = limit - 1 - 8 + 4 - first;
    if (first + n > size) n = size - first;
    unsigned char bytes[WAVE_SCAN_LIMIT + 1];
    if (!BaseFileBYTE_Read(file, first, bytes, n)) return 0;
    for (DWORD offset = from; offset < limit; offset++) {
        DWORD at = offset - 8 - first;
        if (at + 4 <= n && memcmp(bytes + at, "data", 4) == 0) return offset;
    }
    return 0;
}

// The data offset of the file's data chunk, or 0 when none is found.
static DWORD WaveData_Find(HANDLE file, DWORD size, DWORD fmtSize) {
    // The fmt body starts at 20, so the next chunk id lies at 20 + fmtSize. With a size of 16 that
    // is 36, and the data begins at 44.
    if (WaveChunk_IsData(file, fmtSize + 20)) return fmtSize + 28;
    unsigned char id[5];
    // A fact chunk with a 4-byte body takes 12 bytes, which moves the data id from 36 to 48 and
    // the data to 56 when fmtSize is 16.
    if (BaseFileBYTE_Read(file, fmtSize + 20, id, 4) && memcmp(id, "fact", 4) == 0 &&
        WaveChunk_IsData(file, fmtSize + 32))
        return fmtSize + 40;
    // Tested ahead of the scan, so an id at 4100 wins over the same four letters found at a lower
    // offset by the scan.
    if (WaveChunk_IsData(file, WAVE_FAR_DATA - 8)) return WAVE_FAR_DATA;
    return WaveData_Scan(file, size, fmtSize + 40);
}

// Fills the variables in stages, so a failure part way leaves a mix of new and earlier values. The
// first 36 bytes reach just past the bits field at 34; what follows depends on the fmt size.
int WaveReadFile_Format(HANDLE file, DWORD size) {
    unsigned char head[WAVE_NORM_HEAD_LEN + 1];
    int ok = size >= 36 && BaseFileBYTE_Read(file, 0, head, 36) && memcmp(head, "RIFF", 4) == 0 &&
             memcmp(head + 8, "WAVEfmt ", 8) == 0;
    if (ok) {
        gWaveHeadFormatTag = WaveGet16(head + 20);
        // Tag 1 is uncompressed PCM; the other tags end the parse before rate and sizes are taken.
        ok = gWaveHeadFormatTag == 1;
    }
    if (ok) {
        gWaveHeadRate = WaveGet32(head + 24);
        gWaveHeadAlign = WaveGet16(head + 32);
        gWaveHeadChannels = WaveGet16(head + 22);
        gWaveHeadBits = WaveGet16(head + 34);
        gWaveHeadByteRate = WaveGet32(head + 28);
        gWaveHeadFmtSize = WaveGet32(head + 16);
        // Besides the plain 16 bytes, 18 is accepted for a fmt chunk with a 2-byte extension size.
        // Limiting it to these two also keeps the offsets computed from it small.
        ok = gWaveHeadFmtSize == 16 || gWaveHeadFmtSize == 18;
    }
    DWORD dataOffset = ok ? WaveData_Find(file, size, gWaveHeadFmtSize) : 0;
    unsigned char number[5];
    // The chunk's size field is the four bytes just before its data.
    ok = ok && dataOffset != 0 && BaseFileBYTE_Read(file, dataOffset - 4, number, 4);
    if (ok) {
        gWaveHeadDataOffset = dataOffset;
        gWaveHeadRiffSize = WaveGet32(head + 4);
        gWaveHeadDataSize = WaveGet32(number);
    }
    return FuncFail_Flag(ok, "WaveReadFile_Format");
}

// The accepted-format test of a parsed header.
static int WaveHead_Accept(DWORD fileSize) {
    // For 16-bit stereo at 44100 the align must be 4 and the byte rate 176400. Passing this test
    // guarantees a non-zero align, which WaveHead_Fit divides by, so it has to run first.
    return WaveFormat_Valid(gWaveHeadRate, gWaveHeadBits, gWaveHeadChannels) &&
           (gWaveHeadAlign == 1 || gWaveHeadAlign == 2 || gWaveHeadAlign == 4) &&
           gWaveHeadAlign == gWaveHeadChannels * gWaveHeadBits / 8 &&
           gWaveHeadByteRate == gWaveHeadRate * gWaveHeadChannels * gWaveHeadBits / 8 &&
           gWaveHeadRiffSize <= fileSize;
}

// Cuts the data size to the bytes the header and the file hold, in whole
// blocks, and makes the RIFF size match.
static void WaveHead_Fit(DWORD fileSize) {
    // Signed 64-bit values let a header that claims less than its own length go negative and end
    // as 0 instead of wrapping. Example: data size 1000, RIFF size 1036, offset 44, align 4 and a
    // file of 1041 bytes give byRiff 1000 and byFile 997; the data size becomes 996 and the RIFF
    // size 1032.
    int64_t size = gWaveHeadDataSize;
    int64_t byRiff = (int64_t)gWaveHeadRiffSize - gWaveHeadDataOffset + 8;
    int64_t byFile = (int64_t)fileSize - gWaveHeadDataOffset;
    if (byRiff < size) size = byRiff;
    if (byFile < size) size = byFile;
    if (size < 0) size = 0;
    gWaveHeadDataSize = (DWORD)size - (DWORD)size % gWaveHeadAlign;
    gWaveHeadRiffSize = gWaveHeadDataSize + gWaveHeadDataOffset - 8;
}

int WaveReadFile_Head(const char* path) {
    int ok = BaseFile_Exist(path);
    // Runs only for an existing file; a missing one leaves the values of the previous parse
    // standing, so the return value must be checked before the variables are used.
    if (ok) WaveHead_Default();
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD size = 0;
    ok = ok && BaseFileOpen_READ(path, &file);
    if (ok) {
        ok = BaseGetFile_Size(file, &size) && size > 50 && WaveReadFile_Format(file, size);
        BaseFile_Close(file);
    }
    // The file is already closed here: the format test and the cut work on the variables and the
    // size alone.
    ok = ok && WaveHead_Accept(size);
    if (ok) WaveHead_Fit(size);
    return FuncFail_Flag(ok, "WaveReadFile_Head");
}

// Reads the first bytes of a file (head holds n + 1 bytes).
static int WaveFileHead_Read(const char* path, unsigned char* head, DWORD n) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &file)) return 0;
    int ok = BaseFileBYTE_Read(file, 0, head, n);
    BaseFile_Close(file);
    return ok;
}

// The checks of WaveFileNorm_Sure on the 44 bytes read.
static int WaveNormHead_Sure(const unsigned char* head) {
    DWORD channels = WaveGet16(head + 22), rate = WaveGet32(head + 24), bits = WaveGet16(head + 34);
    DWORD align = WaveGet16(head + 32), dataSize = WaveGet32(head + 40);
    // The order matters: align is known to be 1, 2 or 4 before dataSize is divided by it. The RIFF
    // size must be exactly the data size + 36, so a header with further chunks counted in it is
    // refused.
    return WaveGet32(head + 16) == 16 && WaveGet16(head + 20) == 1 && WaveFormat_Valid(rate, bits, channels) &&
           (align == 1 || align == 2 || align == 4) && WaveGet32(head + 4) == dataSize + 36 &&
           WaveGet32(head + 28) == rate * channels * bits / 8 && align == channels * bits / 8 &&
           dataSize % align == 0;
}

int WaveFileNorm_Sure(const char* path) {
    unsigned char head[WAVE_NORM_HEAD_LEN + 1];
    int ok = BaseFile_Exist(path) && WaveFileHead_Read(path, head, WAVE_NORM_HEAD_LEN) && WaveNormHead_Sure(head);
    return FuncFail_Flag(ok, "WaveFileNorm_Sure");
}

// ---------------------------------------------------------------------------
// Play times

int WaveCountPlay_Spend(DWORD count, DWORD byteRate, DWORD* ms) {
    *ms = 0;
    // Whole seconds and the rest are converted apart, so count x 1000 is never formed in 32 bits.
    // Example: 27562 bytes at 11025 give 2 x 1000 + 5512000 / 11025 = 2499 ms, rounded down. The
    // rest is widened because a byte rate taken from a file can be large.
    if (byteRate != 0) *ms = (count / byteRate) * 1000 + (DWORD)((uint64_t)(count % byteRate) * 1000 / byteRate);
    return FuncFail_Flag(1, "WaveCountPlay_Spend");
}

int WaveFilePlay_Spend(const char* path, DWORD* ms) {
    *ms = 0;
    unsigned char head[WAVE_NORM_HEAD_LEN + 1];
    int ok = BaseFile_Exist(path) && WaveFileHead_Read(path, head, WAVE_NORM_HEAD_LEN);
    DWORD riffSize = ok ? WaveGet32(head + 4) : 0, byteRate = ok ? WaveGet32(head + 28) : 0;
    // Without the lower bound of 36 the subtraction below would wrap to a huge count. Only the
    // RIFF size and byte rate are used, and the shared header variables stay untouched.
    ok = ok && riffSize >= 36 && byteRate != 0;
    if (ok) WaveCountPlay_Spend(riffSize - 36, byteRate, ms);
    return FuncFail_Flag(ok, "WaveFilePlay_Spend");
}

// The 32-byte block head at start, parsed; 1 when it is valid.
static int WaveSomeHead_Read(HANDLE file, DWORD start, DWORD* rate, DWORD* bits, DWORD* channels) {
    unsigned char head[WAVE_SOME_HEAD_LEN + 1];
    if (!BaseFileBYTE_Read(file, start, head, WAVE_SOME_HEAD_LEN)) return 0;
    DWORD dataSize = WaveGet32(head), r = WaveGet32(head + 4), b = WaveGet16(head + 8), c = WaveGet16(head + 10);
    DWORD align = WaveGet16(head + 24);
    int valid = WaveFormat_Valid(r, b, c) && WaveGet32(head + 12) == 16 && (align == 1 || align == 2 || align == 4) &&
                WaveGet16(head + 26) == 1 && WaveGet32(head + 28) == 44 &&
                WaveGet32(head + 16) == dataSize + 44 - 8 && WaveGet32(head + 20) == r * c * b / 8 &&
                align == c * b / 8 && dataSize % align == 0;
    if (valid) {
        *rate = r;
        *bits = b;
        *channels = c;
    }
    return valid;
}

int WaveSomeSample_Rate(HANDLE file, DWORD start, DWORD* rate, DWORD* bits, DWORD* channels) {
    *rate = WAVE_RAW_RATE;
    *bits = 8;
    *channels = 1;
    return FuncFail_Flag(WaveSomeHead_Read(file, start, rate, bits, channels), "WaveSomeSample_Rate");
}

// The sound of the block start..end: its format, the first data byte and
// the number of data bytes (0 for a reversed span). A block counts as having
// a head only when the span holds the whole head.
static int WaveSome_Data(HANDLE file, DWORD start, DWORD end, DWORD* rate, DWORD* bits, DWORD* channels,
                         DWORD* from, DWORD* count) {
    *rate = WAVE_RAW_RATE;
    *bits = 8;
    *channels = 1;
    // The end is inclusive, so a difference of 31 already holds the 32-byte head. The order test
    // comes first because end - start would wrap for a reversed span.
    int headed = end >= start && end - start >= WAVE_SOME_HEAD_LEN - 1 &&
                 WaveSomeHead_Read(file, start, rate, bits, channels);
    *from = headed ? start + WAVE_SOME_HEAD_LEN : start;
    *count = end < start ? 0 : headed ? end - start - (WAVE_SOME_HEAD_LEN - 1) : end - start + 1;
    return headed;
}

int WaveSomePlay_Spend(HANDLE file, DWORD start, DWORD end, DWORD* ms) {
    *ms = 0;
    DWORD rate, bits, channels, from, count;
    WaveSome_Data(file, start, end, &rate, &bits, &channels, &from, &count);
    // The byte rate cannot be 0 here: it comes from a checked head or from the raw defaults, 11025
    // x 1 x 8 / 8.
    WaveCountPlay_Spend(count, rate * channels * bits / 8, ms);
    return FuncFail_Flag(1, "WaveSomePlay_Spend");
}

// ---------------------------------------------------------------------------
// Copies and files

int WaveCopySome_Tail(HANDLE source, HANDLE target, DWORD first, DWORD last, DWORD position) {
    DWORD bufferSize = WAVE_COPY_BUFFER_MAX;
    unsigned char* buffer = nullptr;
    while (buffer == nullptr && bufferSize >= WAVE_COPY_BUFFER_MIN) {
        // One byte more for the zero that every read leaves behind the data.
        buffer = new (std::nothrow) unsigned char[bufferSize + 1];
        if (buffer == nullptr) bufferSize /= 2;
    }
    // The sum is the offset just past the end mark, so neither the data nor the mark can pass the
    // 32-bit range and the target position cannot wrap.
    int ok = buffer != nullptr && last >= first && (uint64_t)position + (last - first) + 2 <= 0xFFFFFFFFull;
    DWORD from = first, to = position;
    while (ok && from <= last) {
        // With the full buffer 40000 bytes go as 16384, 16384 and 7232.
        DWORD n = last - from + 1 < bufferSize ? last - from + 1 : bufferSize;
        ok = BaseFileBYTE_Read(source, from, buffer, n) && BaseFileWrite_BYTE(target, to, buffer, n);
        to += n;
        // Leaves before from is advanced: with last at 0xFFFFFFFF the addition would wrap to 0 and
        // the loop would start over.
        if (from + n - 1 == last) break;
        from += n;
    }
    unsigned char mark = WAVE_END_MARK;
    // After the loop, to stands just behind the last byte copied. A failed copy gets no mark, but
    // the pieces already written stay in the target.
    ok = ok && BaseFileWrite_BYTE(target, to, &mark, 1);
    delete[] buffer;
    return FuncFail_Flag(ok, "WaveCopySome_Tail");
}

// The 44-byte header of a written WAVE file.
static void WaveNormHead_Make(unsigned char* head, DWORD rate, DWORD bits, DWORD channels, DWORD dataSize) {
    // The fields fill all 44 bytes without a gap, so the caller's buffer needs no clearing.
    // WaveNormHead_Sure tests these same offsets; change the two together.
    memcpy(head, "RIFF", 4);
    WavePut32(head + 4, dataSize + 36);
    memcpy(head + 8, "WAVEfmt ", 8);
    WavePut32(head + 16, 16);
    WavePut16(head + 20, 1);
    WavePut16(head + 22, channels);
    WavePut32(head + 24, rate);
    WavePut32(head + 28, rate * channels * bits / 8);
    WavePut16(head + 32, channels * bits / 8);
    WavePut16(head + 34, bits);
    memcpy(head + 36, "data", 4);
    WavePut32(head + 40, dataSize);
}

int WaveCreateFile_Head(const char* path, DWORD rate, DWORD bits, DWORD channels, DWORD dataSize) {
    unsigned char head[WAVE_NORM_HEAD_LEN + 1];
    WaveNormHead_Make(head, rate, bits, channels, dataSize);
    // Placed at offset 44, where the data begins, so writing the data later replaces it.
    head[WAVE_NORM_HEAD_LEN] = WAVE_END_MARK;
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Create(path) && BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        ok = BaseFileWrite_BYTE(file, 0, head, WAVE_NORM_HEAD_LEN + 1);
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "WaveCreateFile_Head");
}

int WaveSomeCopyTo_File(const char* container, const char* wave, DWORD start, DWORD end) {
    HANDLE source = INVALID_HANDLE_VALUE, target = INVALID_HANDLE_VALUE;
    int ok = end > start && BaseFile_Exist(container) && BaseFileOpen_READ(container, &source);
    if (ok) {
        DWORD size = 0, rate, bits, channels, from, count;
        // The block is outside input: it must lie inside the container.
        ok = BaseGetFile_Size(source, &size) && end < size;
        if (ok) WaveSome_Data(source, start, end, &rate, &bits, &channels, &from, &count);
        // The 1 only keeps the division below valid after a failure; otherwise the format was
        // checked and the unit is 1, 2 or 4.
        DWORD unit = ok ? channels * bits / 8 : 1;
        // A broken last block is only traced; the copy goes on with every byte of the count.
        if (ok && count % unit != 0) TraceText_Show(500, (int)unit, "怪了，sByte不是nUnit的整数倍！");
        // A count of 0, from a span that is only a head, must stop here, since from + count - 1
        // would give a reversed range. The header is written and closed first, then the file is
        // opened again for the data.
        ok = ok && count > 0 && WaveCreateFile_Head(wave, rate, bits, channels, count) &&
             BaseFileOpen_READ_WRITE(wave, &target);
        if (ok) {
            ok = WaveCopySome_Tail(source, target, from, from + count - 1, WAVE_NORM_HEAD_LEN);
            BaseFile_Close(target);
        }
        BaseFile_Close(source);
    }
    return FuncFail_Flag(ok, "WaveSomeCopyTo_File");
}

int WaveTailStart_Take(HANDLE container, DWORD position, DWORD* start) {
    *start = 0;
    int ok = 1;
    // Tests the same 16 bits that WavShift_Int reads as blanks. Position 0x12020 gets the filler
    // and the block starts at 0x12021, whose low byte is 0x21.
    if ((position & 0xFFFF) == 0x2020) {
        unsigned char filler = WAVE_END_MARK;
        ok = BaseFileWrite_BYTE(container, position, &filler, 1);
        position++;
    }
    if (ok) *start = position;
    return FuncFail_Flag(ok, "WaveTailStart_Take");
}

// The block head for the data of a written WAVE file with that header.
static void WaveSomeHead_Make(unsigned char* some, const unsigned char* norm) {
    DWORD dataSize = WaveGet32(norm + 40), rate = WaveGet32(norm + 24);
    DWORD bits = WaveGet16(norm + 34), channels = WaveGet16(norm + 22);
    memset(some, 0, WAVE_SOME_HEAD_LEN);
    WavePut32(some, dataSize);
    WavePut32(some + 4, rate);
    WavePut16(some + 8, bits);
    WavePut16(some + 10, channels);
    WavePut32(some + 12, 16);
    WavePut32(some + 16, dataSize + 36);
    WavePut32(some + 20, rate * channels * bits / 8);
    WavePut16(some + 24, channels * bits / 8);
    WavePut16(some + 26, 1);
    WavePut32(some + 28, 44);
}

// The append of WaveSaveToGnaw_Tail on the open files; *start and *end are
// the block's span.
static int WaveTail_Append(HANDLE container, HANDLE wave, const unsigned char* norm, DWORD* start, DWORD* end) {
    DWORD size = 0, waveSize = 0, dataSize = WaveGet32(norm + 40);
    // The sizes are compared in 64 bits because the data size comes from the file. The container
    // sum leaves room for the head, the data, a filler and the mark.
    int ok = BaseGetFile_Size(container, &size) && BaseGetFile_Size(wave, &waveSize) && dataSize > 0 &&
             (uint64_t)WAVE_NORM_HEAD_LEN + dataSize <= waveSize &&
             (uint64_t)size + WAVE_SOME_HEAD_LEN + dataSize + 2 <= 0xFFFFFFFFull;
    DWORD at = 0;
    // The last byte is replaced without being looked at, so a container must end in a byte that
    // may be lost. Example: 1000 bytes and 500 of data give start 999, data from 1031, end 1530
    // and the new mark at 1531, outside the span.
    ok = ok && WaveTailStart_Take(container, size < 2 ? 0 : size - 1, &at);
    unsigned char some[WAVE_SOME_HEAD_LEN];
    WaveSomeHead_Make(some, norm);
    ok = ok && BaseFileWrite_BYTE(container, at, some, WAVE_SOME_HEAD_LEN) &&
         WaveCopySome_Tail(wave, container, WAVE_NORM_HEAD_LEN, WAVE_NORM_HEAD_LEN + dataSize - 1,
                           at + WAVE_SOME_HEAD_LEN);
    if (ok) {
        *start = at;
        *end = at + dataSize + WAVE_SOME_HEAD_LEN - 1;
    }
    return ok;
}

int WaveSaveToOpen_Tail(HANDLE container, const char* wave, DWORD* start, DWORD* end) {
    *start = 0;
    *end = 0;
    unsigned char norm[WAVE_NORM_HEAD_LEN + 1];
    HANDLE source = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(wave) && BaseFileOpen_READ(wave, &source);
    if (ok) {
        // The header is checked through the same handle the data is then copied from, and a
        // refusal is reported under the name of the path version of the check.
        ok = BaseFileBYTE_Read(source, 0, norm, WAVE_NORM_HEAD_LEN) &&
             FuncFail_Flag(WaveNormHead_Sure(norm), "WaveFileNorm_Sure") &&
             WaveTail_Append(container, source, norm, start, end);
        BaseFile_Close(source);
    }
    if (!ok) *start = *end = 0;
    return FuncFail_Flag(ok, "WaveSaveToOpen_Tail");
}

int WaveSaveToGnaw_Tail(const char* container, const char* wave, DWORD* start, DWORD* end) {
    *start = 0;
    *end = 0;
    int ok = BaseFile_Exist(container) && BaseFile_Exist(wave) && BaseFileTrans_Begin(container);
    if (ok) {
        HANDLE target = INVALID_HANDLE_VALUE;
        ok = BaseFileOpen_READ_WRITE(container, &target);
        if (ok) {
            ok = WaveSaveToOpen_Tail(target, wave, start, end);
            // Closed before the transaction is committed or aborted, on both paths.
            BaseFile_Close(target);
        }
        if (ok) {
            ok = BaseFileTrans_Commit(container);
        } else {
            BaseFileTrans_Abort(container);
        }
        // A commit can fail after the append has already filled in the span; the caller must not
        // keep positions of a block that was not kept.
        if (!ok) *start = *end = 0;
    }
    return FuncFail_Flag(ok, "WaveSaveToGnaw_Tail");
}

// The format and data of an accepted WAVE file.
struct WaveFileFact {
    DWORD rate, bits, channels, align, dataOffset, dataSize;
};

static int WaveFile_Fact(const char* path, WaveFileFact* fact) {
    if (!WaveReadFile_Head(path)) return 0;
    *fact = {gWaveHeadRate, gWaveHeadBits, gWaveHeadChannels, gWaveHeadAlign, gWaveHeadDataOffset, gWaveHeadDataSize};
    return 1;
}

// Writes the joined sizes into the first file's header.
static int WaveJoin_Sizes(HANDLE file, DWORD dataSize) {
    unsigned char number[4];
    WavePut32(number, dataSize);
    // The fixed offsets 40 and 4 fit only a header whose data starts at 44, which WaveJoin_File
    // requires of the first file.
    int ok = BaseFileWrite_BYTE(file, 40, number, 4);
    WavePut32(number, dataSize + 36);
    return ok && BaseFileWrite_BYTE(file, 4, number, 4);
}

int WaveJoin_File(const char* first, const char* second) {
    WaveFileFact one = {}, two = {};
    int ok = BaseFile_Exist(first) && BaseFile_Exist(second) && WaveFile_Fact(first, &one) &&
             WaveFile_Fact(second, &two) && one.rate == two.rate && one.bits == two.bits &&
             one.channels == two.channels && one.dataOffset == WAVE_NORM_HEAD_LEN;
    // The fallback to 1 is for a failed check above: the facts are then still all zero, and this
    // line runs regardless.
    DWORD size1 = one.dataSize - one.dataSize % (one.align ? one.align : 1);
    DWORD size2 = two.dataSize - two.dataSize % (one.align ? one.align : 1);
    ok = ok && (uint64_t)size1 + size2 + WAVE_NORM_HEAD_LEN + 1 <= 0xFFFFFFFFull;
    HANDLE target = INVALID_HANDLE_VALUE, source = INVALID_HANDLE_VALUE;
    ok = ok && BaseFileOpen_READ_WRITE(first, &target);
    if (ok) {
        ok = BaseFileOpen_READ(second, &source);
        if (ok) {
            // An empty second file skips the copy, whose range would be reversed. The copy starts
            // right behind the first file's data, over its end mark. The sizes are written last,
            // so a failed copy leaves the old ones in the header. Data of 1000 and 500 bytes gives
            // a copy to 1044, then sizes 1500 and 1536.
            ok = (size2 == 0 || WaveCopySome_Tail(source, target, two.dataOffset, two.dataOffset + size2 - 1,
                                                  WAVE_NORM_HEAD_LEN + size1)) &&
                 WaveJoin_Sizes(target, size1 + size2);
            BaseFile_Close(source);
        }
        BaseFile_Close(target);
    }
    return FuncFail_Flag(ok, "WaveJoin_File");
}

// Writes count bytes of value from offset, through one buffer.
static int WaveBytes_Fill(HANDLE file, DWORD offset, unsigned char value, DWORD count) {
    unsigned char run[WAVE_COPY_BUFFER_MAX];
    // Filled once and written repeatedly; a count of 0 writes nothing and succeeds.
    memset(run, value, sizeof run);
    int ok = 1;
    while (ok && count > 0) {
        DWORD n = count < sizeof run ? count : (DWORD)sizeof run;
        ok = BaseFileWrite_BYTE(file, offset, run, n);
        offset += n;
        count -= n;
    }
    return ok;
}

int WaveCreateNone_File(const char* path, DWORD rate, DWORD bits, DWORD channels, DWORD ms) {
    int ok = WaveFormat_Valid(rate, bits, channels) && ms > 0;
    DWORD byteRate = rate * channels * bits / 8, align = channels * bits / 8;
    // At 22050 Hz, 16-bit stereo, 1006 ms is 88200 + 529 = 88729 bytes, which the next line cuts
    // to 88728, a multiple of 4.
    DWORD count = ok ? (ms / 1000) * byteRate + (DWORD)((uint64_t)(ms % 1000) * byteRate / 1000) : 0;
    count -= count % align;
    HANDLE file = INVALID_HANDLE_VALUE;
    ok = ok && WaveCreateFile_Head(path, rate, bits, channels, count) && BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        // Silence is the midpoint 128 for unsigned 8-bit samples and 0 for signed 16-bit ones. The
        // fill replaces the mark at 44, as even 1 ms gives at least 11 bytes.
        ok = WaveBytes_Fill(file, WAVE_NORM_HEAD_LEN, bits == 8 ? 128 : 0, count);
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "WaveCreateNone_File");
}

int WaveCreateNoneLike_File(const char* model, const char* path, DWORD ms) {
    // The format is passed by value from the variables the model's parse has just set, so the
    // parse must come first.
    return WaveReadFile_Head(model) &&
           WaveCreateNone_File(path, gWaveHeadRate, gWaveHeadBits, gWaveHeadChannels, ms);
}
