// The field scramblers of stored text.
//
// FROZEN: every shipped data file and every personal file was written with
// these maps, end marks and filler. Changing any constant here makes every
// stored file unreadable; the pinned bytes in the tests guard them.
#include "core/field_scram.h"

#include <array>
#include <cstring>

#include "core/rand.h"

namespace {

typedef std::array<unsigned char, 256> ByteMap;

// Bytes 32 to 255 permuted by i -> (i * factor + shift) mod 224 on their
// index i = byte - 32; bytes below 32 stay. factor is prime to 224, so the
// map is one-to-one and no byte of the alphabet lands below 32.
constexpr ByteMap FieldAffine_Map(int factor, int shift) {
    ByteMap map{};
    for (int b = 0; b < 256; b++) map[b] = (unsigned char)(b < 32 ? b : 32 + ((b - 32) * factor + shift) % 224);
    return map;
}

constexpr ByteMap FieldMap_Inverse(const ByteMap& map) {
    ByteMap inverse{};
    for (int b = 0; b < 256; b++) inverse[map[b]] = (unsigned char)b;
    return inverse;
}

// Self-inverse reflections: each range maps onto itself backwards.
constexpr ByteMap FieldMirror_Map(int low1, int high1, int low2, int high2) {
    ByteMap map{};
    for (int b = 0; b < 256; b++) {
        int image = b;
        if (b >= low1 && b <= high1) image = low1 + high1 - b;
        if (b >= low2 && b <= high2) image = low2 + high2 - b;
        map[b] = (unsigned char)image;
    }
    return map;
}

constexpr ByteMap kSubtract = FieldMirror_Map(32, 255, 0, -1);
constexpr ByteMap kSubtractWord = FieldMirror_Map(32, 127, 128, 255);
constexpr ByteMap kTable = FieldAffine_Map(89, 47);
constexpr ByteMap kTableBack = FieldMap_Inverse(kTable);
constexpr ByteMap kTableTwo = FieldAffine_Map(25, 101);
constexpr ByteMap kTableTwoBack = FieldMap_Inverse(kTableTwo);
constexpr ByteMap kTableThree = FieldAffine_Map(45, 13);
constexpr ByteMap kTableThreeBack = FieldMap_Inverse(kTableThree);
constexpr ByteMap kHighByte = FieldMirror_Map(160, 255, 0, -1);

// End marks: control bytes no coded byte of the alphabet (32 to 255) equals.
constexpr char kSubtractMark = 0x1F;
constexpr char kSubtractWordMark = 0x1E;
constexpr char kTableMark = 0x1D;

// The 36 characters of FieldCapital, the 26 of FieldLetter and the ten code
// letters of FieldVersDigit; a character's image is the character of the
// alphabet at position (i * factor + shift) mod size.
constexpr char kCapitalAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kCapitalFactor = 7, kCapitalShift = 11;
constexpr char kLetterAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kLetterFactor = 5, kLetterShift = 8;
constexpr char kVersLetters[] = "TQHXMBRWKF";

void FieldMap_Apply(char* text, const ByteMap& map) {
    for (unsigned char* p = (unsigned char*)text; *p; p++) *p = map[*p];
}

// A filler byte: 1 to 255, never 0.
char FieldFiller_Take() { return (char)(1 + RandNext_Value() % 255); }

void FieldMark_Code(char* text, const ByteMap& map, char mark) {
    size_t length = strlen(text), t = length;
    while (t > 0 && text[t - 1] == ' ') t--;
    for (size_t i = 0; i < length; i++) {
        if (i < t)
            text[i] = (char)map[(unsigned char)text[i]];
        else if (i == t)
            text[i] = mark;
        else
            text[i] = FieldFiller_Take();
    }
}

void FieldMark_Decode(char* text, const ByteMap& inverse, char mark) {
    size_t length = strlen(text), i = 0;
    for (; i < length && text[i] != mark; i++) text[i] = (char)inverse[(unsigned char)text[i]];
    for (; i < length; i++) text[i] = ' ';
}

void FieldUpper_Apply(char* text) {
    for (char* p = text; *p; p++)
        if (*p >= 'a' && *p <= 'z') *p = (char)(*p - 32);
}

// Maps each character of the alphabet forward (or back) by the affine step.
void FieldAlphabet_Apply(char* text, const char* alphabet, int factor, int shift, int back) {
    int size = (int)strlen(alphabet);
    for (char* p = text; *p; p++) {
        const char* at = strchr(alphabet, *p);
        if (at == nullptr) continue;
        int i = (int)(at - alphabet);
        if (!back) {
            *p = alphabet[(i * factor + shift) % size];
            continue;
        }
        for (int j = 0; j < size; j++)
            if ((j * factor + shift) % size == i) *p = alphabet[j];
    }
}

}  // namespace

char* FieldSubtract_Code(char* text) {
    FieldMark_Code(text, kSubtract, kSubtractMark);
    return text;
}

char* FieldSubtract_Decode(char* text) {
    FieldMark_Decode(text, kSubtract, kSubtractMark);
    return text;
}

char* FieldSubtractWord_Code(char* text) {
    FieldMark_Code(text, kSubtractWord, kSubtractWordMark);
    return text;
}

char* FieldSubtractWord_Decode(char* text) {
    FieldMark_Decode(text, kSubtractWord, kSubtractWordMark);
    return text;
}

char* FieldTable_Code(char* text) {
    FieldMark_Code(text, kTable, kTableMark);
    return text;
}

char* FieldTable_Decode(char* text) {
    FieldMark_Decode(text, kTableBack, kTableMark);
    return text;
}

char* FieldTableTwo_Code(char* text) {
    FieldMap_Apply(text, kTableTwo);
    return text;
}

char* FieldTableTwo_Decode(char* text) {
    FieldMap_Apply(text, kTableTwoBack);
    return text;
}

char* FieldTableThree_Code(char* text) {
    FieldMap_Apply(text, kTableThree);
    return text;
}

char* FieldTableThree_Decode(char* text) {
    FieldMap_Apply(text, kTableThreeBack);
    return text;
}

char* FieldCapital_Code(char* text) {
    FieldUpper_Apply(text);
    FieldAlphabet_Apply(text, kCapitalAlphabet, kCapitalFactor, kCapitalShift, 0);
    return text;
}

char* FieldCapital_Decode(char* text) {
    FieldUpper_Apply(text);
    FieldAlphabet_Apply(text, kCapitalAlphabet, kCapitalFactor, kCapitalShift, 1);
    return text;
}

char* FieldLetter_Code(char* text) {
    FieldUpper_Apply(text);
    FieldAlphabet_Apply(text, kLetterAlphabet, kLetterFactor, kLetterShift, 0);
    return text;
}

char* FieldLetter_Decode(char* text) {
    FieldAlphabet_Apply(text, kLetterAlphabet, kLetterFactor, kLetterShift, 1);
    return text;
}

char* FieldVersDigit_Code(char* text) {
    for (char* p = text; *p; p++)
        if (*p >= '0' && *p <= '9') *p = kVersLetters[*p - '0'];
    return text;
}

char* FieldVersDigit_Decode(char* text) {
    for (char* p = text; *p; p++) {
        const char* at = strchr(kVersLetters, *p);
        if (at != nullptr) *p = (char)('0' + (at - kVersLetters));
    }
    return text;
}

int FieldVersDigit_Valid(const char* text) {
    for (const char* p = text; *p; p++)
        if (strchr(kVersLetters, *p) == nullptr) return 0;
    return 1;
}

char* FieldHighByte_Decode(char* text) {
    FieldMap_Apply(text, kHighByte);
    return text;
}
