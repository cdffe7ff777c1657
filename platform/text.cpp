// Conversions between the program's GBK text and the host's UTF-8, done with
// iconv. The converters are opened once and reset before each use (the
// layer runs on one thread).
//
// Text comes in as GB2312, but through GBK's table where it can: the two
// tables give two GB2312 places (A1A4 and A1AA) different characters, and
// what went out through GBK must come back as the same bytes.
#include "platform/win_text.h"

#include <iconv.h>

#include <cerrno>

static iconv_t gTextGbkToUtf8 = (iconv_t)-1;
static iconv_t gTextUtf8ToGbk = (iconv_t)-1;
static iconv_t gTextUtf8ToGb2312 = (iconv_t)-1;
// Places of GB2312's 94 by 94 table that hold a character.
static bool gTextGb2312Ready = false;
static bool gTextGb2312Used[94][94];

static iconv_t TextConverter_Take(iconv_t* slot, const char* to, const char* from) {
    if (*slot == (iconv_t)-1) *slot = iconv_open(to, from);
    if (*slot != (iconv_t)-1) iconv(*slot, nullptr, nullptr, nullptr, nullptr);
    return *slot;
}

size_t PlatUtf8Char_Len(const char* text, size_t left) {
    unsigned char lead = (unsigned char)text[0];
    size_t want = lead >= 0xF8 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    size_t n = 1;
    while (n < want && n < left && ((unsigned char)text[n] & 0xC0) == 0x80) n++;
    return n;
}

// Converts one whole piece; false when any of it does not convert.
static bool TextIconv_Piece(iconv_t cd, const char* in, size_t size, char* out, size_t room, size_t* made) {
    *made = 0;
    if (cd == (iconv_t)-1) return false;
    char* src = const_cast<char*>(in);
    char* dst = out;
    if (iconv(cd, &src, &size, &dst, &room) == (size_t)-1) return false;
    *made = dst - out;
    return size == 0;
}

static void TextGb2312_Map() {
    iconv_t decode = iconv_open("UTF-8", "GB2312");
    for (int row = 0; row < 94; row++) {
        for (int cell = 0; cell < 94; cell++) {
            char in[2] = {(char)(0xA1 + row), (char)(0xA1 + cell)}, out[8];
            size_t made;
            iconv(decode, nullptr, nullptr, nullptr, nullptr);
            gTextGb2312Used[row][cell] = TextIconv_Piece(decode, in, 2, out, sizeof out, &made);
        }
    }
    if (decode != (iconv_t)-1) iconv_close(decode);
    gTextGb2312Ready = true;
}

static bool TextGb2312_Has(const char* pair) {
    if (!gTextGb2312Ready) TextGb2312_Map();
    int row = (unsigned char)pair[0] - 0xA1, cell = (unsigned char)pair[1] - 0xA1;
    return row >= 0 && row < 94 && cell >= 0 && cell < 94 && gTextGb2312Used[row][cell];
}

// The GB2312 bytes of one UTF-8 character beyond ASCII: GBK's form when it
// is a GB2312 place, else GB2312's own form; false when it has neither.
static bool TextChar_ToGb(const char* utf8, size_t size, std::string* out) {
    char pair[8];
    size_t made;
    if (TextIconv_Piece(TextConverter_Take(&gTextUtf8ToGbk, "GBK", "UTF-8"), utf8, size, pair, sizeof pair, &made) &&
        made == 2 && TextGb2312_Has(pair)) {
        out->append(pair, 2);
        return true;
    }
    if (TextIconv_Piece(TextConverter_Take(&gTextUtf8ToGb2312, "GB2312", "UTF-8"), utf8, size, pair, sizeof pair,
                        &made) &&
        made == 2) {
        out->append(pair, 2);
        return true;
    }
    return false;
}

std::string PlatUtf8_ToGb(const std::string& utf8, bool* lost) {
    std::string gb;
    bool dropped = false;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = PlatUtf8Char_Len(utf8.data() + i, utf8.size() - i);
        if ((unsigned char)utf8[i] < 0x80)
            gb.push_back(utf8[i]);
        else if (!TextChar_ToGb(utf8.data() + i, n, &gb))
            dropped = true;
        i += n;
    }
    if (lost != nullptr) *lost = dropped;
    return gb;
}

// GBK out to UTF-8; a byte that does not convert (or a character cut off at
// the end) is dropped with replacement written in its place. False when
// anything was dropped or there is no converter.
static bool TextGbk_Run(const std::string& in, std::string* out, const char* replacement) {
    out->clear();
    iconv_t cd = TextConverter_Take(&gTextGbkToUtf8, "UTF-8", "GBK");
    if (cd == (iconv_t)-1) return false;
    bool whole = true;
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[256];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out->append(buffer, dst - buffer);
        if (rc != (size_t)-1 || errno == E2BIG) continue;
        whole = false;
        src++;
        srcLeft--;
        out->append(replacement);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return whole;
}

std::string PlatGbk_ToUtf8(const std::string& gbk) {
    std::string utf8;
    TextGbk_Run(gbk, &utf8, "?");
    return utf8;
}

bool PlatGbkExact_ToUtf8(const std::string& gbk, std::string* utf8) {
    if (TextGbk_Run(gbk, utf8, "")) return true;
    utf8->clear();
    return false;
}

char* CharLowerA(char* text) {
    for (unsigned char* c = (unsigned char*)text; *c != 0; c++) {
        if (*c >= 0x81 && c[1] != 0)
            c++;  // a double-byte character: its second byte may lie in 'A'..'Z'
        else if (*c >= 'A' && *c <= 'Z')
            *c = (unsigned char)(*c - 'A' + 'a');
    }
    return text;
}
