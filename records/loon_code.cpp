// Password verifiers: Argon2id hashes of the compared form of a password.
#include "records/loon_code.h"

#include <sodium.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/text.h"
#include "records/loon_code_test.h"
#include "records/loon_user.h"

// The cost of scheme 1: one check takes some 30 ms (records/loon_code.h),
// so the login window's checks while typing stay quick. Tests may lower it
// (records/loon_code_test.h).
static unsigned long long gLoonCodeOps = 3;
// In bytes: 32 shifted by 20 is 33,554,432, or 32 MiB. A verifier stores its scheme but not its
// cost, so changing either cost under the same scheme number makes every stored hash fail to
// match.
static size_t gLoonCodeMemory = 32u << 20;

// Call this before any verifier is made: one hashed at the other cost no longer matches, unless
// its result is still among the kept ones.
void LoonCodeCost_TestCheap() {
    gLoonCodeOps = crypto_pwhash_OPSLIMIT_MIN;
    gLoonCodeMemory = crypto_pwhash_MEMLIMIT_MIN;
}

#define LOON_CODE_FORM_LEN 10
#define LOON_CODE_LEN LOON_HEAD_FIELD_LEN

// The form the login compares: blanks cut at both ends, padded or cut to 10,
// ASCII letters small.
static void LoonCode_Form(const char* password, char* form) {
    char text[128];
    snprintf(text, sizeof text, "%s", password);
    TextTailBlank_Cut(text);
    TextHeadBlank_Cut(text);
    TextBlankTo_Len(text, LOON_CODE_FORM_LEN);
    // Writes exactly 10 bytes and no terminator, so users of form must pass the length. "  AbC "
    // becomes "abc" and seven blanks.
    for (int i = 0; i < LOON_CODE_FORM_LEN; i++) form[i] = (char)tolower((unsigned char)text[i]);
    // sodium_memzero is used because a plain memset of a buffer that is not read again may be
    // optimised away.
    sodium_memzero(text, sizeof text);
}

// Returns 1 only when the hash was made; crypto_pwhash also fails when it cannot get its memory.
// Repeated sodium_init calls are harmless, and only a negative result is an error.
static int LoonCode_Hash(const char* password, const BYTE* salt, BYTE* hash) {
    if (sodium_init() < 0) return 0;
    char form[LOON_CODE_FORM_LEN];
    LoonCode_Form(password, form);
    int ok = crypto_pwhash(hash, LOON_CODE_HASH_LEN, form, LOON_CODE_FORM_LEN, salt, gLoonCodeOps, gLoonCodeMemory,
                           crypto_pwhash_ALG_ARGON2ID13) == 0;
    sodium_memzero(form, sizeof form);
    return ok;
}

// Byte 0 is the mark, byte 1 the scheme, and the hash starts at byte 2. The salt is drawn anew
// each time, so the same password gives a different verifier at every call. Mark and scheme are
// set before hashing, so a caller must go by the return value and not by the bytes.
int LoonGateCode_Make(const char* password, BYTE* verifier, BYTE* salt) {
    memset(verifier, 0, LOON_CODE_LEN);
    memset(salt, 0, LOON_SALT_LEN);
    if (sodium_init() < 0) return 0;
    randombytes_buf(salt, LOON_SALT_LEN);
    verifier[0] = LOON_CODE_MARK;
    verifier[1] = LOON_CODE_SCHEME;
    return LoonCode_Hash(password, salt, verifier + 2);
}

static void LoonCodeSeen_Tag(const BYTE* verifier, const BYTE* salt, const char* password, BYTE* tag);
static void LoonCodeSeen_Keep(const BYTE* tag, int match);

// The verifier is useless without the salt it was made with, so success needs both writes.
// LoonGateCode_Sure calls this inside a transaction.
int LoonGateCode_Write(HANDLE file, const char* password) {
    BYTE verifier[LOON_CODE_LEN], salt[LOON_SALT_LEN];
    int ok = LoonGateCode_Make(password, verifier, salt) &&
             BaseFileWrite_BYTE(file, LOON_CODE_AT, verifier, LOON_CODE_LEN) &&
             BaseFileWrite_BYTE(file, LOON_SALT_AT, salt, LOON_SALT_LEN);
    // The pair just stored needs no hash to be recognised right after.
    if (ok) {
        // Done only after both writes succeeded, so a pair that did not reach the file is not kept
        // as a match.
        BYTE tag[crypto_generichash_BYTES_MIN];
        LoonCodeSeen_Tag(verifier, salt, password, tag);
        LoonCodeSeen_Keep(tag, 1);
    }
    return FuncFail_Flag(ok, "LoonGateCode_Write");
}

// The stored verifier and salt of an open file.
static int LoonCode_Read(HANDLE file, BYTE* verifier, BYTE* salt) {
    BYTE field[LOON_CODE_LEN + 1], seed[LOON_SALT_LEN + 1];
    if (!BaseFileBYTE_Read(file, LOON_CODE_AT, field, LOON_CODE_LEN) ||
        !BaseFileBYTE_Read(file, LOON_SALT_AT, seed, LOON_SALT_LEN))
        return 0;
    // Copied only after both reads succeeded; on failure the caller's buffers stay as they were.
    memcpy(verifier, field, LOON_CODE_LEN);
    memcpy(salt, seed, LOON_SALT_LEN);
    return 1;
}

// Two bytes decide whether the field holds a verifier of this scheme. Anything else counts as the
// older form, which LoonGateCode_Sure converts.
static int LoonCode_IsVerifier(const BYTE* verifier) {
    return verifier[0] == LOON_CODE_MARK && verifier[1] == LOON_CODE_SCHEME;
}

// ---------------------------------------------------------------------------
// The results of recent checks, so that typing the same pair again costs no
// hash. An entry is a keyed hash of the stored verifier, its salt and the
// typed form, never the password itself; a changed file gives a new key.

#define LOON_CODE_SEEN_MAX 8

struct LoonCodeSeen {
    BYTE tag[crypto_generichash_BYTES_MIN];
    int match;
};

// A ring of eight results: the ninth replaces the first. The count stops at eight, while the next
// position goes round.
static LoonCodeSeen gLoonCodeSeen[LOON_CODE_SEEN_MAX];
static int gLoonCodeSeenCount = 0;
static int gLoonCodeSeenNext = 0;
// Random and held only in memory, so tags mean nothing outside this run of the program.
static BYTE gLoonCodeSeenKey[crypto_generichash_KEYBYTES];
static int gLoonCodeSeenKeyMade = 0;

// sodium_init must have succeeded before this call, since the first one draws the random key; both
// callers see to that.
static void LoonCodeSeen_Tag(const BYTE* verifier, const BYTE* salt, const char* password, BYTE* tag) {
    if (!gLoonCodeSeenKeyMade) {
        randombytes_buf(gLoonCodeSeenKey, sizeof gLoonCodeSeenKey);
        gLoonCodeSeenKeyMade = 1;
    }
    char form[LOON_CODE_FORM_LEN];
    LoonCode_Form(password, form);
    crypto_generichash_state state;
    crypto_generichash_init(&state, gLoonCodeSeenKey, sizeof gLoonCodeSeenKey, crypto_generichash_BYTES_MIN);
    // The three parts have fixed lengths, so they can follow each other without separators and
    // still not be confused.
    crypto_generichash_update(&state, verifier, LOON_CODE_LEN);
    crypto_generichash_update(&state, salt, LOON_SALT_LEN);
    crypto_generichash_update(&state, (const unsigned char*)form, LOON_CODE_FORM_LEN);
    crypto_generichash_final(&state, tag, crypto_generichash_BYTES_MIN);
    sodium_memzero(form, sizeof form);
}

// On a miss *match is left alone; LoonCodePath_Check relies on the 0 it set before.
static int LoonCodeSeen_Find(const BYTE* tag, int* match) {
    for (int i = 0; i < gLoonCodeSeenCount; i++)
        if (sodium_memcmp(gLoonCodeSeen[i].tag, tag, sizeof gLoonCodeSeen[i].tag) == 0) {
            *match = gLoonCodeSeen[i].match;
            return 1;
        }
    return 0;
}

// Does not look for an equal tag. The callers add one only after a miss or for a fresh salt, so
// the ring does not fill with copies.
static void LoonCodeSeen_Keep(const BYTE* tag, int match) {
    LoonCodeSeen* entry = &gLoonCodeSeen[gLoonCodeSeenNext];
    memcpy(entry->tag, tag, sizeof entry->tag);
    entry->match = match;
    gLoonCodeSeenNext = (gLoonCodeSeenNext + 1) % LOON_CODE_SEEN_MAX;
    if (gLoonCodeSeenCount < LOON_CODE_SEEN_MAX) gLoonCodeSeenCount++;
}

// ---------------------------------------------------------------------------

// The check of a password against a file's verifier; with mayHash 0 only
// the kept results answer (*known 0 when this pair was not checked yet).
static int LoonCodePath_Check(const char* path, const char* password, int mayHash, int* match, int* known) {
    *match = 0;
    *known = 1;
    BYTE verifier[LOON_CODE_LEN], salt[LOON_SALT_LEN];
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(path) && BaseFileOpen_READ(path, &file);
    if (ok) {
        // The file is closed whether or not the read worked, and before the slow hash begins.
        ok = LoonCode_Read(file, verifier, salt);
        BaseFile_Close(file);
    }
    ok = ok && sodium_init() >= 0;
    // A file that still holds the older form is no error: the check succeeds with match 0 and
    // known 1.
    if (ok && LoonCode_IsVerifier(verifier)) {
        BYTE tag[crypto_generichash_BYTES_MIN];
        LoonCodeSeen_Tag(verifier, salt, password, tag);
        // Wrong passwords are kept as well as right ones, so a hit may set match to either value.
        if (LoonCodeSeen_Find(tag, match)) return ok;
        if (!mayHash) {
            *known = 0;
            return ok;
        }
        BYTE hash[LOON_CODE_HASH_LEN];
        ok = LoonCode_Hash(password, salt, hash);
        *match = ok && sodium_memcmp(hash, verifier + 2, LOON_CODE_HASH_LEN) == 0;
        // A hash that could not be made is not kept; otherwise a passing lack of memory would be
        // remembered as a wrong password.
        if (ok) LoonCodeSeen_Keep(tag, *match);
    }
    return ok;
}

// The same for a file of the program's own "\User\".
static int LoonCode_Check(const char* fileName, const char* password, int mayHash, int* match, int* known) {
    *match = 0;
    *known = 1;
    char path[MAX_PATH];
    // The outputs are set above because LoonCodePath_Check does not run when the path cannot be
    // formed.
    return LoonUserPath_Take(path, fileName) && LoonCodePath_Check(path, password, mayHash, match, known);
}

// The return value tells whether the check could be made, not whether the password fits: a wrong
// password returns 1 with match 0.
int LoonGateCode_Test(const char* fileName, const char* password, int* match) {
    int known = 0;
    return FuncFail_Flag(LoonCode_Check(fileName, password, 1, match, &known), "LoonGateCode_Test");
}

// Takes the path as given, where LoonGateCode_Test builds it from a file name in the user folder.
// Both share the kept results, as a tag does not include the path.
int LoonGateCodePath_Test(const char* path, const char* password, int* match) {
    int known = 0;
    return FuncFail_Flag(LoonCodePath_Check(path, password, 1, match, &known), "LoonGateCodePath_Test");
}

// Never runs the slow hash. When known comes back 0, match 0 means undecided and not wrong.
int LoonGateCodeKept_Test(const char* fileName, const char* password, int* match, int* known) {
    return FuncFail_Flag(LoonCode_Check(fileName, password, 0, match, known), "LoonGateCodeKept_Test");
}

// A file that is absent or cannot be read gives 0, just like one in the older form, and nothing is
// reported.
int LoonGateCode_Is(const char* path) {
    BYTE verifier[LOON_CODE_LEN], salt[LOON_SALT_LEN];
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return 0;
    int ok = LoonCode_Read(file, verifier, salt);
    BaseFile_Close(file);
    return ok && LoonCode_IsVerifier(verifier);
}

// Can be called again at will: a file that already has a verifier returns 1 before a transaction
// begins.
int LoonGateCode_Sure(const char* path) {
    if (LoonGateCode_Is(path)) return FuncFail_Flag(1, "LoonGateCode_Sure");
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(path) && LoonTrans_Begin(path);
    if (ok) {
        int written = BaseFileOpen_READ_WRITE(path, &file);
        if (written) {
            // The older form: blank-padded and scrambled reversibly.
            char password[LOON_CODE_LEN + 1];
            written = BaseFile_Read(file, LOON_CODE_AT, password, LOON_CODE_LEN);
            if (written) {
                FieldSubtract_Decode(password);
                // The padding of the old field goes before the password is hashed.
                TextTailBlank_Cut(password);
                written = LoonGateCode_Write(file, password);
            }
            // Runs after a failed read or write too, so the plain password does not stay on the
            // stack.
            sodium_memzero(password, sizeof password);
            BaseFile_Close(file);
        }
        // Called after the file is closed, and also when the open failed, because LoonTrans_Begin
        // must be matched; written carries the outcome.
        ok = LoonTrans_End(path, written);
    }
    return FuncFail_Flag(ok, "LoonGateCode_Sure");
}
