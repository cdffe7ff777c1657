// Download editions: one folder per volume under "\官方软件\下载版" of drive
// I: and then of drive F:, and the course overview "F:\官方软件\Lexamo一览表.txt"
// of every volume that has one.
#pragma once

// The edition folder of a volume's download edition (folder:
// SOFT_RIPE_PATH_SIZE bytes): its volume folder "%03d_<title>", in it the
// eight-character folder "Qiv%03d??" whose "Qiv\Sentence" holds a library.
// 0 with an empty text for a volume outside 1 to 999 or without one. Does
// not report.
int SoftRipeDownPath_Take(int volume, char* folder);
// Writes the overview and opens it (developer mode); 1 when it was made.
int GnawOpusList_Text();
