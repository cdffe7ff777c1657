// Star labels: the highest threshold a value reaches picks the label.
#include "tools/release/gnaw_star.h"

#include <cstring>

static const char* const kGnawStarLabels[] = {
    "          ", "☆        ", "★        ", "★☆      ", "★★      ", "★★☆    ",
    "★★★    ", "★★★☆  ", "★★★★  ", "★★★★☆", "★★★★★",
};
// Thresholds of labels 1 to 10: above 0, then from each value.
static const long kGnawStarWords[] = {1, 1000, 3000, 4000, 6000, 7000, 9000, 10000, 12000, 13000};
static const long kGnawStarSpeeds[] = {1, 70, 85, 95, 110, 120, 135, 145, 160, 170};

static void GnawStar_Pick(long value, const long* thresholds, char* label) {
    int level = 0;
    while (level < 10 && value >= thresholds[level]) level++;
    strcpy(label, kGnawStarLabels[level]);
}

int GnawStarSize_Take(long words, char* label) {
    GnawStar_Pick(words, kGnawStarWords, label);
    return 1;
}

int GnawStarSpeed_Take(long speed, char* label) {
    GnawStar_Pick(speed, kGnawStarSpeeds, label);
    return 1;
}
