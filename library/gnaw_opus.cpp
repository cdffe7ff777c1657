// The course catalogue: one table, fixed at build time.
#include "library/gnaw_opus.h"

#include <cstring>

// One row per volume the program knows. A column it lacks is empty: no
// short name, a lesson count of 0, a cover rectangle with right < left.
struct GnawOpusRow {
    int volume;
    const char* shortName;  // 4 bytes: two double-byte characters
    int lessons;
    InclusiveRect face;
};

// The demo course shipped with the program; its cover stands beside the
// default cover in the sprite sheet.
static const GnawOpusRow kGnawOpusRows[] = {
    {101, "入门", 2, {104, 478, 203, 621}},
};

static const GnawOpusRow* GnawOpusRow_Find(int volume) {
    for (const GnawOpusRow& row : kGnawOpusRows)
        if (row.volume == volume) return &row;
    return nullptr;
}

int GnawOpusJane_Take(int volume, char* text) {
    text[0] = 0;
    const GnawOpusRow* row = GnawOpusRow_Find(volume);
    if (row == nullptr || row->shortName == nullptr || strlen(row->shortName) != 4) return 0;
    strcpy(text, row->shortName);
    return 1;
}

int GnawOpusJall_Take(int volume, int* count) {
    *count = 0;
    const GnawOpusRow* row = GnawOpusRow_Find(volume);
    if (row == nullptr || row->lessons <= 0) return 0;
    *count = row->lessons;
    return 1;
}

int GnawOpusFaceRect_Take(InclusiveRect* rect, int volume) {
    *rect = {GNAW_OPUS_FACE_LEFT, GNAW_OPUS_FACE_TOP, GNAW_OPUS_FACE_RIGHT, GNAW_OPUS_FACE_BOTTOM};
    if (volume < 1 || volume > 999) return 0;
    const GnawOpusRow* row = GnawOpusRow_Find(volume);
    if (row != nullptr && row->face.right >= row->face.left) *rect = row->face;
    return 1;
}
