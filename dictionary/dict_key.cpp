// Key comparison, the halving search and block transfers of the word tables.
#include "dictionary/dict_key.h"

#include <cstring>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/file/file_harm.h"
#include "core/link.h"

// The file layer carries at most this many bytes a call.
#define DICT_LIFT_PIECE 64000u

// Finds keys in tables of fixed-width records and holds the small tools around that search.
// DictHalve_Seek knows nothing of files: it asks a callback how the key stands to record r.
// DictKeyHalve_Seek supplies one that reads the field from disk, and DictKeyCase_Seek adds a pass
// for the exact spelling. Record numbers start at 1, a found value of 0 means absent, and the
// return flag tells whether the reading worked, not whether the key was found.
static int DictCase_Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// Compares exactly n bytes and does not stop at a zero, so both texts must be padded to n. Only A
// to Z are folded; other bytes count as they are.
int DictCase_Comp(const char* a, const char* b, int n) {
    for (int i = 0; i < n; i++) {
        int x = DictCase_Fold((unsigned char)a[i]), y = DictCase_Fold((unsigned char)b[i]);
        if (x != y) return x - y;
    }
    return 0;
}

// Bytes compare as unsigned values, so "Z" (90) comes before "a" (97), unlike in DictCase_Comp. A
// table must be searched in the order it was sorted in.
int DictByte_Comp(const char* a, const char* b, int n) { return memcmp(a, b, (size_t)n); }

int DictKeyField_Read(const DictKeyTable* table, DWORD r, char* key) {
    // key needs width + 1 bytes; it is left empty when the read fails.
    key[0] = 0;
    // With data at 97, records of 71 bytes and the field at 1, record 3 is read from 97 + 142 + 1
    // = 240.
    DWORD at = table->dataAt + (r - 1) * table->recordLength + table->fieldAt;
    if (!BaseFileBYTE_Read(table->file, at, key, (DWORD)table->width)) return 0;
    // The zero is set before decoding, so the decoder receives a closed string.
    key[table->width] = 0;
    if (table->decode != nullptr) table->decode(key);
    return 1;
}

int DictHalve_Seek(DWORD count, DictKeyOrder order, void* context, DWORD* found, DWORD* probe) {
    *found = 0;
    *probe = 0;
    // An empty table is a successful search that finds nothing, and the callback is not asked.
    if (count == 0) return 1;
    DWORD lo = 1, hi = count;
    while (true) {
        // Rounds down, so with two neighbours left mid is lo.
        DWORD mid = (lo + hi) / 2;
        *probe = mid;
        int sign = 0;
        // A failed read ends the search with 0, which callers must tell apart from a key that is
        // absent.
        if (!order(context, mid, &sign)) return 0;
        if (sign == 0) {
            *found = mid;
            return 1;
        }
        if (lo == hi) return 1;
        if (mid != lo) {
            if (sign > 0) lo = mid;
            else hi = mid;
        } else {
            // Here hi is lo + 1 and halving would give lo again without end, so the search steps
            // to hi. The last probe may therefore be a record already compared, and may lie one
            // past the place where the key belongs.
            lo = hi;
        }
    }
}

namespace {
struct DictKeyProbe {
    const DictKeyTable* table;
    const char* key;
    int foldCase;
};
}  // namespace

static int DictKeyProbe_Order(void* context, DWORD r, int* order) {
    const DictKeyProbe* p = (const DictKeyProbe*)context;
    // Room for a field of at most 255 bytes and its zero.
    char field[256];
    if (!DictKeyField_Read(p->table, r, field)) return 0;
    *order = p->foldCase ? DictCase_Comp(p->key, field, p->table->width) : DictByte_Comp(p->key, field, p->table->width);
    return 1;
}

int DictKeyHalve_Seek(const DictKeyTable* table, DWORD count, const char* key, int foldCase, DWORD* found,
                      DWORD* probe) {
    DictKeyProbe p = {table, key, foldCase};
    return DictHalve_Seek(count, DictKeyProbe_Order, &p, found, probe);
}

int DictKeyExact_Pass(const DictKeyTable* table, DWORD count, const char* key, DWORD* found) {
    char field[256];
    // Keys that differ only in case are equal to the folded search, which may land on any of them.
    // Five records are read from two below the hit: a hit at 10 reads 8 to 12, a hit at 2 reads 1
    // to 5.
    DWORD first = *found > 2 ? *found - 2 : 1;
    for (DWORD r = first; r < first + 5 && r <= count; r++) {
        if (!DictKeyField_Read(table, r, field)) return 0;
        if (memcmp(field, key, (size_t)table->width) == 0) {
            *found = r;
            return 1;
        }
    }
    // Without an exact match the folded hit stays in *found.
    return 1;
}

int DictKeyCase_Seek(const DictKeyTable* table, DWORD count, const char* key, DWORD* found) {
    DWORD probe = 0;
    if (!DictKeyHalve_Seek(table, count, key, 1, found, &probe)) return 0;
    // Absence is a success too; the exact pass needs a hit to start from.
    return *found == 0 || DictKeyExact_Pass(table, count, key, found);
}

// Moves records place to n up by one record to open a gap at place. The old bytes stay in the gap
// until the caller writes the new record there.
int DictRecords_Lift(HANDLE file, DWORD dataAt, DWORD recordLength, DWORD place, DWORD n) {
    if (place > n) return 1;
    // Whole records only: 901 of 71 bytes make 63971. A record longer than the limit still gives a
    // piece of one.
    DWORD perPiece = DICT_LIFT_PIECE / recordLength > 0 ? DICT_LIFT_PIECE / recordLength : 1;
    std::vector<char> buffer((size_t)perPiece * recordLength + 1);
    for (DWORD last = n;;) {
        // Pieces are taken from the end so that no record is overwritten before it has been
        // copied. With place 5, n 2000 and 901 a piece, they are 1100 to 2000, 199 to 1099 and 5
        // to 198.
        DWORD first = last + 1 - place > perPiece ? last + 1 - perPiece : place;
        DWORD bytes = (last - first + 1) * recordLength;
        DWORD at = dataAt + (first - 1) * recordLength;
        if (!BaseFileBlock_Read(file, at, buffer.data(), bytes) || !BaseFileBlock_Write(file, at + recordLength, buffer.data(), bytes))
            return 0;
        if (first == place) return 1;
        last = first - 1;
    }
}

// key needs width + 1 bytes. Longer text is cut and shorter text filled with blanks, the form the
// fixed-width comparisons expect.
char* DictKey_Pad(char* key, const char* text, int width) {
    int n = 0;
    while (n < width && text[n] != 0) {
        key[n] = text[n];
        n++;
    }
    memset(key + n, ' ', (size_t)(width - n));
    key[width] = 0;
    return key;
}

char* DictText_Copy(char* out, const char* text, int most) {
    // Looks at no more than most bytes, so the text may lack a closing zero; out needs most + 1.
    size_t n = strnlen(text, (size_t)most);
    memcpy(out, text, n);
    out[n] = 0;
    return out;
}

int DictTableFile_Sure(HANDLE file, DWORD least, const char* folder, const char* name, DWORD* count, DWORD* length,
                       DWORD* start) {
    DWORD size = 0;
    // Accepts a table only if its records are long enough and its stated extent fits in the file.
    // The sum is made in 64 bits because 100,000 records of 50,000 bytes would already overflow
    // 32. On failure the three outputs are set to 0, so a rejected size is not used by mistake.
    if (DataStruPeek_Take(file, 0, count, length, start) && *length >= least && BaseGetFile_Size(file, &size) &&
        (uint64_t)*start + (uint64_t)*count * *length <= size)
        return 1;
    *count = *length = *start = 0;
    char path[MAX_PATH];
    FileHarm_Say(LinkCurr_Dir(path, folder, name));
    return 0;
}
