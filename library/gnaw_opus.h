// The course catalogue: for a volume number (1 to 999, from a library's
// identity stamp), what the program knows of its course without opening a
// file: a short name of two Chinese characters, the number of lessons, and
// where the volume's cover lies in the frame sprite sheet (bitmap 141).
#pragma once

#include "core/ui/base_draw.h"

// The cover rectangle of a volume without a row of its own.
#define GNAW_OPUS_FACE_LEFT 2
#define GNAW_OPUS_FACE_TOP 478
#define GNAW_OPUS_FACE_RIGHT 101
#define GNAW_OPUS_FACE_BOTTOM 621

// The volume's short name (text: 5 bytes); 0 with an empty text when it has
// none. Does not report.
int GnawOpusJane_Take(int volume, char* text);
// The volume's number of lessons; 0 with 0 when it has none. Does not
// report.
int GnawOpusJall_Take(int volume, int* count);
// The volume's cover rectangle, or the default one; 0 (with the default)
// for a volume outside 1 to 999. Does not report.
int GnawOpusFaceRect_Take(InclusiveRect* rect, int volume);
