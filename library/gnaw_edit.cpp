// Library editing: deleting and inserting sentences, recounts and the clip
// questions.
#include "library/gnaw_edit.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/text.h"
#include "core/trace.h"
#include "core/word_split.h"
#include "library/gnaw_clip.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "library/wave_file.h"

// Word records are walked in runs of this many.
#define GNAW_EDIT_RUN 100
// Insertion needs a count below this, so it can bring a library to 1000 sentences but not beyond.
#define GNAW_EDIT_SENT_MOST 1000
// Sentence slots move from the byte after JS on.
#define GNAW_EDIT_MOVE_AT 5

// The voice counts from 1 and is not checked here; callers test it against GNAW_EDIT_VOICES first,
// or loop within that range, because a wrong one would read outside the table.
DWORD GnawSentPair_At(int voice) {
    static const DWORD kAt[GNAW_EDIT_VOICES] = {GNAW_SENT_WAVE1_AT, GNAW_SENT_WAVE2_AT, GNAW_SENT_WAVE3_AT};
    return kAt[voice - 1];
}

// The record buffer needs one byte more than GNAW_SENT_RECORD_LEN, for the zero that ends the
// read. Records count from 1, while sentence indexes and JS count from 0, hence the i + 1 in the
// callers.
int GnawSentRecord_Read(HANDLE file, DWORD n, char* record) {
    record[0] = 0;
    DWORD at = 0;
    return GnawRecord_At(file, 1, n, 0, &at) && BaseFileBYTE_Read(file, at, record, GNAW_SENT_RECORD_LEN);
}

// The sentence number JS of a Sent or Word record.
static long GnawEditJs_Take(const char* record) { return GnawField_Number(record + GNAW_SENT_JS_AT, 4); }

// JS as "%4d" into a record.
static void GnawEditJs_Put(char* record, long js) {
    char text[24];
    snprintf(text, sizeof text, "%4ld", js);
    // Exactly four bytes are copied, without the end zero, so the field after JS stays whole: 12
    // becomes two blanks and "12".
    memcpy(record + GNAW_SENT_JS_AT, text, 4);
}

// Calls visit for every Word record of the open library, run by run; a run
// in which a visit changed a record is written back. A visit answers 0 to
// stop the walk.
typedef int (*GnawEditWordVisit)(char* record, void* data, int* changed);

// The result is 1 when the walk reached the end or a visit stopped it, and 0 when the structure, a
// read or a write failed. The run buffer is static, so a visit must not start another walk. A file
// opened for reading only will do as long as the visit never sets changed.
static int GnawEditWord_Walk(HANDLE file, GnawEditWordVisit visit, void* data) {
    DWORD count = 0, length = 0;
    GnawStruData_Take(file, "Word", &count, &length);
    if (length == 0) return 0;
    static char run[GNAW_EDIT_RUN * GNAW_WORD_RECORD_LEN + 1];
    for (DWORD first = 1; first <= count; first += GNAW_EDIT_RUN) {
        // The last run is cut to what is left: 250 words are walked as 100, 100 and 50, starting
        // at records 1, 101 and 201.
        DWORD n = count - first + 1 < GNAW_EDIT_RUN ? count - first + 1 : GNAW_EDIT_RUN, at = 0;
        if (!GnawRecord_At(file, 0, first, 0, &at) || !GnawRecordRun_Read(file, 0, first, n, run)) return 0;
        int changed = 0, more = 1;
        for (DWORD i = 0; i < n && more; i++) more = visit(run + i * GNAW_WORD_RECORD_LEN, data, &changed);
        // The write comes before the test of more, so changes made earlier in a run are kept even
        // when a later visit in it stops the walk.
        if (changed && !BaseFileWrite_BYTE(file, at, run, n * GNAW_WORD_RECORD_LEN)) return 0;
        if (!more) break;
    }
    return 1;
}

// Runs change (which writes through its own opening of the file) as one
// transaction of the library: committed when it succeeded, else dropped.
static int GnawEdit_Atomic(const char* path, int (*change)(const char* path, void* data), void* data) {
    // When the transaction cannot begin, change is not run and there is nothing to drop.
    if (!BaseFileTrans_Begin(path)) return 0;
    if (change(path, data)) return BaseFileTrans_Commit(path);
    BaseFileTrans_Abort(path);
    return 0;
}

// ---------------------------------------------------------------------------
// Deleting a sentence

struct GnawEditDelete {
    long i = 0;        // the sentence deleted
    DWORD size = 0;    // the file's size
    // Set once a word of the sentence was flagged; without it GnawDelete_Change skips the packing
    // of the Word records.
    int wordsFlagged = 0;
    GnawClipBlocks gone;  // the blocks inside the file of the deleted records
    GnawClipBlocks kept;  // those of every other record
};

// Notes the word's clip before changing the record, then flags the words of sentence i and moves
// later ones down by one. With i = 2, words of JS 2 get the star and JS 3 becomes 2; both now
// carry 2, so only the star tells them apart until the pack. It does not stop early, because kept
// needs the clip of each remaining word.
static int GnawDeleteWord_Visit(char* record, void* data, int* changed) {
    GnawEditDelete* d = (GnawEditDelete*)data;
    long js = GnawEditJs_Take(record);
    GnawClipPair_Note(record + GNAW_WORD_WAVE_AT, d->size, js == d->i ? &d->gone : &d->kept);
    if (js == d->i) {
        record[0] = '*';
        d->wordsFlagged = 1;
        *changed = 1;
    } else if (js > d->i) {
        GnawEditJs_Put(record, js - 1);
        *changed = 1;
    }
    return 1;
}

// The clips of sentence record n (from 1) into blocks.
static int GnawDeleteSent_Note(HANDLE file, DWORD n, DWORD size, GnawClipBlocks* blocks) {
    // One read takes the pairs of all voices, so they must stand side by side in the record from
    // GNAW_SENT_WAVE1_AT on; the voice offsets are then taken relative to that place.
    char pairs[GNAW_EDIT_VOICES * WAVE_PAIR_LEN + 1];  // and the zero that ends the read
    DWORD at = 0;
    if (!GnawRecord_At(file, 1, n, 0, &at) ||
        !BaseFileBYTE_Read(file, at + GNAW_SENT_WAVE1_AT, pairs, sizeof pairs - 1))
        return 0;
    for (int voice = 1; voice <= GNAW_EDIT_VOICES; voice++)
        GnawClipPair_Note(pairs + (GnawSentPair_At(voice) - GNAW_SENT_WAVE1_AT), size, blocks);
    return 1;
}

// Flags the sentence and its words, renumbers the rest.
static int GnawDelete_Flag(HANDLE file, DWORD count, GnawEditDelete* d) {
    DWORD at = 0;
    // The file's size must be known before any clip is noted, as it decides which pairs lie inside
    // the file.
    int ok = BaseGetFile_Size(file, &d->size) && GnawRecord_At(file, 1, (DWORD)d->i + 1, 0, &at) &&
             BaseFileWrite_BYTE(file, at, "*", 1);
    // Every sentence is visited, not just the deleted one: a clip shared with a remaining sentence
    // has to land in kept, or its bytes would be counted as freed.
    for (DWORD n = 1; ok && n <= count; n++)
        ok = GnawDeleteSent_Note(file, n, d->size, n == (DWORD)d->i + 1 ? &d->gone : &d->kept);
    // Here k is the old index, so record k + 1 gets JS k - 1. With i = 2 and 5 sentences, record 4
    // gets 2 and record 5 gets 3, which matches their places once record 3 is packed away.
    for (DWORD k = (DWORD)d->i + 1; ok && k < count; k++) {
        char js[24];
        snprintf(js, sizeof js, "%4ld", (long)k - 1);
        ok = GnawRecord_At(file, 1, k + 1, 0, &at) && BaseFileWrite_BYTE(file, at + GNAW_SENT_JS_AT, js, 4);
    }
    return ok && GnawEditWord_Walk(file, GnawDeleteWord_Visit, d);
}

// Runs inside the transaction of GnawEdit_Atomic: flag and renumber, pack the sentences, pack the
// words if some were flagged, then store the new dust size. A step that fails ends the chain, and
// the transaction is dropped with all that was done before.
static int GnawDelete_Change(const char* path, void* data) {
    GnawEditDelete* d = (GnawEditDelete*)data;
    long dust = 0;
    DWORD count = 0;
    // The old dust size is the base for the new one: with 500 stored and freed blocks of 1000 and
    // 500 bytes, the latter still used by another record, 1500 is saved.
    GnawDustSize_Read(path, &dust);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!GnawReadRec_Num(path, "Sent", &count) || !BaseFileOpen_READ_WRITE(path, &file)) return 0;
    int ok = GnawDelete_Flag(file, count, d);
    // Closed before the packing and the dust save, which are given the path and not this handle.
    BaseFile_Close(file);
    // A clip the deleted records share, or share with a record that stays,
    // is counted once or not at all.
    return ok && GnawSentDelete_Pack(path) && (!d->wordsFlagged || GnawWordDelete_Pack(path)) &&
           GnawDustSize_Save(path, dust + GnawClipFreed_Count(d->gone, d->kept));
}

// The index i counts from 0 and must name an existing sentence; anything else fails before the
// transaction begins.
int GnawSentDelete_Full(const char* path, int i) {
    DWORD count = 0;
    GnawEditDelete d;
    d.i = i;
    int ok = BaseFile_Exist(path) && GnawReadRec_Num(path, "Sent", &count) && i >= 0 && (DWORD)i < count &&
             GnawEdit_Atomic(path, GnawDelete_Change, &d);
    return FuncFail_Flag(ok, "GnawSentDelete_Full");
}

struct GnawEditInfo {
    long i;
    // Clips of the sentence's own voices and of its words together; a clip shared by two records
    // counts twice here, unlike in the freed bytes of a deletion.
    int clips;
    int words;
};

static int GnawInfoWord_Visit(char* record, void* data, int* changed) {
    GnawEditInfo* info = (GnawEditInfo*)data;
    long js = GnawEditJs_Take(record);
    // Stopping at the first larger JS relies on the Word records standing in sentence order; a
    // word of sentence i behind a later sentence's word would not be counted.
    if (js > info->i) return 0;
    if (js == info->i) {
        info->words++;
        if (GnawClipPair_Present(record + GNAW_WORD_WAVE_AT)) info->clips++;
    }
    return 1;
}

// Only reads: the visit leaves changed alone, so the walk has nothing to write through the
// read-only handle. An index below 0 or past the last sentence does not fail by itself, unlike in
// GnawSentDelete_Full.
int GnawSentDelete_Info(const char* path, int i, int* clips, int* words) {
    *clips = 0;
    *words = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(path) && BaseFileOpen_READ(path, &file);
    if (ok) {
        GnawEditInfo info = {i, 0, 0};
        static char record[GNAW_SENT_RECORD_LEN + 1];
        DWORD count = 0, length = 0;
        GnawStruData_Take(file, "Sent", &count, &length);
        // A sentence whose record cannot be read fails the count: the
        // question would otherwise leave its clips out.
        if (i >= 0 && (DWORD)i < count) {
            ok = GnawSentRecord_Read(file, (DWORD)i + 1, record);
            for (int voice = 1; ok && voice <= GNAW_EDIT_VOICES; voice++)
                info.clips += GnawClipPair_Present(record + GnawSentPair_At(voice));
        }
        ok = ok && length != 0 && GnawEditWord_Walk(file, GnawInfoWord_Visit, &info);
        BaseFile_Close(file);
        // The outputs are filled only when both the sentence and the words were read; after a
        // failure they stay 0 and hold no partial count.
        if (ok) {
            *clips = info.clips;
            *words = info.words;
        }
    }
    return FuncFail_Flag(ok, "GnawSentDelete_Info");
}

// ---------------------------------------------------------------------------
// Inserting a sentence

struct GnawEditInsert {
    DWORD count;  // sentences before the insertion
    DWORD place;  // record number of the new slot
};

static int GnawInsertWord_Visit(char* record, void* data, int* changed) {
    GnawEditInsert* insert = (GnawEditInsert*)data;
    long js = GnawEditJs_Take(record);
    // The new sentence's index is place - 1, so words from that index on belong to sentences that
    // move. With place 3, JS 2 becomes 3 and 3 becomes 4, and no word is left with JS 2.
    if (js >= (long)insert->place - 1) {
        GnawEditJs_Put(record, js + 1);
        *changed = 1;
    }
    return 1;
}

// Slots place..count move one place on, each keeping its flag and JS; the
// new last slot gets a live flag and its number.
static int GnawInsert_Move(HANDLE file, const GnawEditInsert* insert) {
    static char record[GNAW_SENT_RECORD_LEN + 1];
    int ok = 1;
    // Runs from the last slot down, because each copy overwrites the slot after it; going upwards
    // would spread the first record over all the others. With 5 sentences and place 3 the copies
    // are 5 to 6, 4 to 5 and 3 to 4. When the new slot comes after the last sentence, nothing is
    // moved. As place is at least 1, n cannot wrap below 0.
    for (DWORD n = insert->count; ok && n >= insert->place; n--) {
        DWORD from = 0, to = 0;
        // Flag and JS belong to the slot and not to the sentence, so the copy starts behind them
        // and the existing slots need no renumbering.
        ok = GnawRecord_At(file, 1, n, 1, &from) && GnawRecord_At(file, 1, n + 1, 1, &to) &&
             BaseFileBYTE_Read(file, from + GNAW_EDIT_MOVE_AT, record, GNAW_SENT_RECORD_LEN - GNAW_EDIT_MOVE_AT) &&
             BaseFileWrite_BYTE(file, to + GNAW_EDIT_MOVE_AT, record, GNAW_SENT_RECORD_LEN - GNAW_EDIT_MOVE_AT);
    }
    char head[24];
    // The new last slot is record count + 1, whose index is count: after 5 sentences, record 6
    // gets JS 5. The leading blank is the live flag, where a deleted record has a star.
    snprintf(head, sizeof head, " %4ld", (long)insert->count);
    DWORD last = 0;
    return ok && GnawRecord_At(file, 1, insert->count + 1, 1, &last) &&
           BaseFileWrite_BYTE(file, last, head, GNAW_EDIT_MOVE_AT);
}

// Words are renumbered first, then the slots move, and the sentence count is raised last, after
// the handle is closed. The walk and the move both depend on the old count held in insert.
static int GnawInsert_Change(const char* path, void* data) {
    GnawEditInsert* insert = (GnawEditInsert*)data;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(path, &file)) return 0;
    int ok = GnawEditWord_Walk(file, GnawInsertWord_Visit, insert) && GnawInsert_Move(file, insert);
    BaseFile_Close(file);
    return ok && GnawFillRec_Num(path, "Sent", insert->count + 1);
}

// On success the record output is the new slot's number, counted from 1, while i counts from 0;
// after a failure it is 0.
int GnawSentInsert_Blank(const char* path, int i, int where, int* record) {
    *record = 0;
    DWORD count = 0;
    int ok = BaseFile_Exist(path) && GnawReadRec_Num(path, "Sent", &count) && count < GNAW_EDIT_SENT_MOST;
    GnawEditInsert insert = {count, 0};
    // An empty library has no sentence to insert beside, so only index 0 is accepted and where
    // does not matter.
    if (ok && count == 0 && i == 0) {
        insert.place = 1;
    } else if (ok && i >= 0 && (DWORD)i < count) {
        // A where of 1 puts the new slot before sentence i, any other value behind it: for i = 2
        // the place is record 3 or record 4.
        insert.place = where == 1 ? (DWORD)i + 1 : (DWORD)i + 2;
    } else {
        ok = 0;
    }
    ok = ok && GnawEdit_Atomic(path, GnawInsert_Change, &insert);
    if (ok) *record = (int)insert.place;
    return FuncFail_Flag(ok, "GnawSentInsert_Blank");
}

// ---------------------------------------------------------------------------
// Recounts

// The English text of a Sent record, decoded (text: 301 bytes).
static void GnawEditText_Take(const char* record, char* text) {
    memcpy(text, record + GNAW_SENT_JZ_AT, GNAW_SENT_TEXT_LEN);
    // The decoder needs a string with an end, and the field has no end zero of its own. Decoding
    // works on this copy, so the record keeps its stored bytes.
    text[GNAW_SENT_TEXT_LEN] = 0;
    TextTailBlank_Cut(FieldSubtract_Decode(text));
}

struct GnawEditLook {
    long sum;
    // Held apart from the result of GnawLook_Change, so that a sum that was not stored does not
    // drop the corrected counts.
    int sizeStored;
};

// Counts each sentence's words anew from its decoded text and adds them up. The sum is saved only
// after all records were read and the handle is closed.
static int GnawLook_Change(const char* path, void* data) {
    GnawEditLook* look = (GnawEditLook*)data;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(path, &file)) return 0;
    DWORD count = 0, length = 0;
    GnawStruData_Take(file, "Sent", &count, &length);
    int ok = length != 0;
    static char record[GNAW_SENT_RECORD_LEN + 1];
    for (DWORD n = 1; ok && n <= count; n++) {
        char text[GNAW_SENT_TEXT_LEN + 1], cl[8];
        int words = 0;
        DWORD at = 0;
        ok = GnawRecord_At(file, 1, n, 0, &at) && BaseFileBYTE_Read(file, at, record, GNAW_SENT_RECORD_LEN);
        if (!ok) break;
        GnawEditText_Take(record, text);
        WordSplit_Count(text, &words);
        look->sum += words;
        snprintf(cl, sizeof cl, "%3d", words);
        // Only a count that differs is written, so a library whose counts are right gets no record
        // writes.
        if (memcmp(record + GNAW_SENT_CL_AT, cl, 3) != 0) ok = BaseFileWrite_BYTE(file, at + GNAW_SENT_CL_AT, cl, 3);
    }
    BaseFile_Close(file);
    // Counts that are right are kept even when the sum cannot be stored.
    if (ok) look->sizeStored = look->sum <= 20000 && GnawGwjmBaseSize_Save(path, (int)look->sum);
    return ok;
}

// Can fail although the corrected counts were committed: that happens when only the sum could not
// be stored.
int GnawCount_Look(const char* path) {
    GnawEditLook look = {0, 0};
    int ok = BaseFile_Exist(path) && GnawEdit_Atomic(path, GnawLook_Change, &look) && look.sizeStored;
    return FuncFail_Flag(ok, "GnawCount_Look");
}

// The format of the first voice-1 clip, fixed for a whole measurement.
struct GnawEditAudio {
    int fixed;
    // 1 when the first clip begins with a head, whose length is then taken off each clip measured.
    int headed;
    DWORD byteRate;
};

// Play time of a voice-1 clip start..end measured in the pass's format.
static DWORD GnawAudio_Spend(HANDLE file, GnawEditAudio* audio, DWORD start, DWORD end) {
    // Only the first clip's format is read; later clips are timed with the same rate and the same
    // answer about a head, so the result holds for a library whose voice-1 clips share one format.
    if (!audio->fixed) {
        DWORD rate = 0, bits = 0, channels = 0;
        audio->headed = WaveSomeSample_Rate(file, start, &rate, &bits, &channels);
        // Bits per second divided by 8: 22050 samples of 16 bits on one channel give 44100 bytes a
        // second.
        audio->byteRate = rate * bits * channels / 8;
        audio->fixed = 1;
    }
    DWORD bytes = end - start + 1, ms = 0;
    // The byte count is unsigned, so a clip no longer than the head has to become 0; a plain
    // subtraction would wrap to a huge length.
    if (audio->headed) bytes = bytes > WAVE_SOME_HEAD_LEN ? bytes - WAVE_SOME_HEAD_LEN : 0;
    WaveCountPlay_Spend(bytes, audio->byteRate, &ms);
    return ms;
}

// Adds up the play times of the voice-1 clips and saves the total. Sentences whose pair is absent,
// unplayable or points past the file's end add nothing, but a record that cannot be read fails the
// whole count and the stored time stays as it was.
int GnawCountAudio_Long(const char* path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(path) && BaseFileOpen_READ(path, &file);
    long total = 0;
    if (ok) {
        DWORD count = 0, length = 0, size = 0;
        GnawStruData_Take(file, "Sent", &count, &length);
        ok = length != 0 && BaseGetFile_Size(file, &size);
        GnawEditAudio audio = {0, 0, 0};
        static char record[GNAW_SENT_RECORD_LEN + 1];
        for (DWORD n = 1; ok && n <= count; n++) {
            DWORD start = 0, end = 0, bytes = 0;
            ok = GnawSentRecord_Read(file, n, record);
            if (ok && GnawClipPair_Inside(record + GNAW_SENT_WAVE1_AT, size, &bytes)) {
                // GnawClipPair_Inside gives just the length, so the pair is decoded again for the
                // start and end that the measurement needs.
                WavShift_Int(record + GNAW_SENT_WAVE1_AT, &start, &end);
                total += (long)GnawAudio_Spend(file, &audio, start, end);
            }
        }
        BaseFile_Close(file);
    }
    ok = ok && GnawGwjmBaseLong_Save(path, total);
    return FuncFail_Flag(ok, "GnawCountAudio_Long");
}

// Works from stored values, the word count in each record and the library's play time, so
// GnawCount_Look and GnawCountAudio_Long have to run first for the speed to be current.
int GnawCountAudio_Speed(const char* path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(path) && BaseFileOpen_READ(path, &file);
    // Wider than long, which has 32 bits on Windows: the product with 60000 below would overflow
    // there from 35792 words on.
    long long words = 0;
    if (ok) {
        DWORD count = 0, length = 0;
        GnawStruData_Take(file, "Sent", &count, &length);
        ok = length != 0;
        static char record[GNAW_SENT_RECORD_LEN + 1];
        for (DWORD n = 1; ok && n <= count; n++) {
            ok = GnawSentRecord_Read(file, n, record);
            if (ok && GnawClipPair_Present(record + GNAW_SENT_WAVE1_AT))
                words += GnawField_Number(record + GNAW_SENT_CL_AT, 3);
        }
        BaseFile_Close(file);
    }
    long ms = 0;
    ok = ok && GnawGwjmBaseLong_Read(path, &ms);
    // Words per minute, rounded down: 1200 words in 600000 ms give 120. With a play time of 0
    // there is nothing to divide by, so no speed is saved and the call still succeeds.
    if (ok && ms != 0) ok = GnawGwjmBaseSpeed_Save(path, (int)(words * 60000 / ms));
    return FuncFail_Flag(ok, "GnawCountAudio_Speed");
}

// ---------------------------------------------------------------------------
// Clip questions

// Walks the Sent records of the library (n from 1) until visit answers 0.
static int GnawEditSent_Walk(const char* path, int (*visit)(const char* record, DWORD n, void* data), void* data) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return 0;
    DWORD count = 0, length = 0;
    GnawStruData_Take(file, "Sent", &count, &length);
    int ok = length != 0;
    static char record[GNAW_SENT_RECORD_LEN + 1];
    for (DWORD n = 1; ok && n <= count; n++) {
        ok = GnawSentRecord_Read(file, n, record);
        // A visit that stops the walk leaves ok at 1, so callers can tell an early answer from a
        // read that failed. The record buffer is reused for the next sentence, so a visit must
        // take what it needs at once.
        if (ok && !visit(record, n, data)) break;
    }
    BaseFile_Close(file);
    return ok;
}

struct GnawEditVoice {
    int voice;
    int found;    // sentences with the clip (questions that stop at the first: 0 or 1)
    int missing;  // sentences without it
    int first;    // index of the first without it
};

static int GnawVoiceAny_Visit(const char* record, DWORD n, void* data) {
    GnawEditVoice* v = (GnawEditVoice*)data;
    // Overwritten at each sentence, which is enough because the walk ends at the first 1; after a
    // full walk it is 0.
    v->found = GnawClipPair_Present(record + GnawSentPair_At(v->voice));
    return !v->found;
}

int GnawSentIsSome_Wave(const char* path, int voice, int* any) {
    *any = 0;
    GnawEditVoice v = {voice, 0, 0, -1};
    // The voice is tested before the walk, as GnawSentPair_At uses it as a table index without a
    // check.
    int ok = voice >= 1 && voice <= GNAW_EDIT_VOICES && GnawEditSent_Walk(path, GnawVoiceAny_Visit, &v);
    if (ok) *any = v.found;
    return FuncFail_Flag(ok, "GnawSentIsSome_Wave");
}

int GnawSent_IsWave(const char* path, int i, int voice, int* present) {
    *present = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = voice >= 1 && voice <= GNAW_EDIT_VOICES && BaseFile_Exist(path) && BaseFileOpen_READ(path, &file);
    if (ok) {
        DWORD count = 0, length = 0;
        static char record[GNAW_SENT_RECORD_LEN + 1];
        GnawStruData_Take(file, "Sent", &count, &length);
        ok = length != 0;
        // An index outside the library is not a failure: the answer is then 0, as for a sentence
        // without the clip.
        if (ok && i >= 0 && (DWORD)i < count) {
            ok = GnawSentRecord_Read(file, (DWORD)i + 1, record);
            *present = ok && GnawClipPair_Present(record + GnawSentPair_At(voice));
        }
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "GnawSent_IsWave");
}

static int GnawVoiceRest_Visit(const char* record, DWORD n, void* data) {
    GnawEditVoice* v = (GnawEditVoice*)data;
    if (!GnawClipPair_Present(record + GnawSentPair_At(v->voice))) {
        // Record numbers count from 1 and the result is an index from 0: if records 2 and 5 lack
        // the clip, first is 1 and missing ends at 2. The walk goes on to the end because all of
        // them are counted.
        if (v->missing == 0) v->first = (int)n - 1;
        v->missing++;
    }
    return 1;
}

// When no sentence lacks the clip, missing is 0 and first stays -1, the same values as after a
// failure, so the result has to be looked at too.
int GnawWaveDragRest_Read(const char* path, int voice, int* missing, int* first) {
    *missing = 0;
    *first = -1;
    GnawEditVoice v = {voice, 0, 0, -1};
    int ok = voice >= 1 && voice <= GNAW_EDIT_VOICES && GnawEditSent_Walk(path, GnawVoiceRest_Visit, &v);
    if (ok) {
        *missing = v.missing;
        *first = v.first;
    }
    return FuncFail_Flag(ok, "GnawWaveDragRest_Read");
}

// ---------------------------------------------------------------------------
// Clearing all words

static int GnawWordAll_Change(const char* path, void* data) {
    DWORD records = 0;
    uint32_t clips = 0;
    if (!GnawReadRec_Num(path, "Word", &records)) return 0;
    // A library without words is already cleared, which counts as success with nothing written.
    if (records == 0) return 1;
    int ok = GnawDeleteWord_Wave(path, &clips);
    TraceText_Show(200, (int)clips, "删了这么多个单词的读音！");
    TraceText_Show(220, (int)records, "Grecnum 删了这么多已拆分单词");
    // The Word count goes to 0 only when the clip step succeeded; otherwise the failure makes
    // GnawEdit_Atomic drop the whole change.
    return ok && GnawFillRec_Num(path, "Word", 0);
}

int GnawWordAll_Clear(const char* path) {
    return BaseFile_Exist(path) && GnawEdit_Atomic(path, GnawWordAll_Change, nullptr);
}
