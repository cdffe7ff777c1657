// Star labels of a volume's size and speed: up to five stars (two bytes
// each) and blanks, 10 bytes in all, for the course texts and overview.
#pragma once

#define GNAW_STAR_SIZE 11  // a label and its zero byte

// The label of a word count (label: GNAW_STAR_SIZE bytes). Always 1.
int GnawStarSize_Take(long words, char* label);
// The label of a speed in words per minute. Always 1.
int GnawStarSpeed_Take(long speed, char* label);
