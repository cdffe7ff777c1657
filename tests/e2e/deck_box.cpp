// Writes a card box for the real-window test of the card-box import:
// "SentCard.idx", "SentCard.lib" and "SentCard.wav" in the folder given (a
// host path, made when missing), CARDS cards of one English and one
// Chinese line each, and a block of audio for each card.
//
//   qiv_e2e_deck FOLDER CARDS
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/field_scram.h"
#include "core/file/base_file.h"
#include "library/wave_file.h"
#include "screens/maintenance/keep_deck.h"
#include "tests/maintenance/deck_table.h"

// One line of "SentCard.lib": its characters, scrambled as the box keeps it.
static std::string DeckLine_Make(std::string text) {
    text.resize(KEEP_DECK_LINE_LEN, ' ');
    FieldSubtract_Code(&text[0]);
    return text;
}

int main(int argc, char** argv) {
    if (argc != 3 || atoi(argv[2]) < 1) {
        fprintf(stderr, "usage: qiv_e2e_deck FOLDER CARDS\n");
        return 2;
    }
    mkdir(argv[1], 0755);
    std::string folder = argv[1];
    for (char& c : folder)
        if (c == '/') c = '\\';
    const int cards = atoi(argv[2]);
    // The audio: a head, then a block of 4000 bytes for each card, then the
    // final 0x1A.
    std::string wav = "XATW";
    std::vector<std::string> lines, index;
    for (int c = 0; c < cards; c++) {
        const DWORD first = (DWORD)wav.size();
        wav += std::string(4000, (char)(0x40 + c % 32));
        char english[40], pair[WAVE_PAIR_LEN];
        snprintf(english, sizeof english, "Card number %d.", c + 1);
        lines.push_back(DeckLine_Make(english));
        lines.push_back(DeckLine_Make("卡片"));
        std::string record(87, ' ');
        memcpy(&record[KEEP_DECK_LINES_AT - 1], WavShift_Byte(pair, (DWORD)lines.size() - 1, (DWORD)lines.size()), 8);
        record[KEEP_DECK_ENGLISH_AT - 1] = '1';
        memcpy(&record[KEEP_DECK_WAVE_AT - 1], WavShift_Byte(pair, first, (DWORD)wav.size() - 1), 8);
        index.push_back(record);
    }
    wav += '\x1A';
    FILE* out = fopen((std::string(argv[1]) + "/SentCard.wav").c_str(), "wb");
    bool ok = out != nullptr && fwrite(wav.data(), 1, wav.size(), out) == wav.size();
    if (out != nullptr) ok = fclose(out) == 0 && ok;
    ok = ok && DeckTable_Write(folder + "\\SentCard.idx", kDeckIndexFields, 88, index) &&
         DeckTable_Write(folder + "\\SentCard.lib", kDeckLineFields, 81, lines);
    if (!ok) fprintf(stderr, "qiv_e2e_deck: could not write the card box in %s\n", argv[1]);
    return ok ? 0 : 1;
}
