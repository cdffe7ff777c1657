// WAVE utilities: parsing with extra chunks and odd sizes, the written
// header, blocks in containers, appends, joins and silence.
#include <gtest/gtest.h>

#include <string>

#include "core/file/base_file.h"
#include "library/wave_file.h"
#include "tests/library/lib_fixture.h"

class WaveTest : public LibraryTest {
protected:
    // Uses EXPECT, not ASSERT, because a fatal assertion cannot be used in a function that returns
    // a value.
    std::string Write(const char* name, const std::string& bytes) {
        std::string path = TestProgram_Path("Temp", name);
        EXPECT_TRUE(TestHostFile_Write(path, bytes));
        return path;
    }
};

TEST_F(WaveTest, PairsPackAndBlanksMeanNoClip) {
    char pair[WAVE_PAIR_LEN];
    WavShift_Byte(pair, 0x01020304u, 0xA0B0C0D0u);
    // Each number is stored with its low byte first, the start before the end.
    EXPECT_EQ(std::string(pair, 8), std::string("\x04\x03\x02\x01\xD0\xC0\xB0\xA0", 8));
    // Starting from 9 shows that both values are really written, here and when the blanks give
    // zeros.
    DWORD a = 9, b = 9;
    EXPECT_EQ(WavShift_Int(pair, &a, &b), 1);
    EXPECT_EQ(a, 0x01020304u);
    EXPECT_EQ(b, 0xA0B0C0D0u);
    // Eight blanks would read as 0x20202020 twice; they are turned into 0 and 0 instead, and the
    // call still succeeds.
    EXPECT_EQ(WavShift_Int("        ", &a, &b), 1);
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 0u);
}

// Where the data chunk is found among other chunks.
TEST_F(WaveTest, DataChunkFoundBehindOtherChunks) {
    std::string samples = LibTestSamples_Make(200);
    // The size fields contain zero bytes, so they are built with an explicit length. This chunk
    // takes 4 + 4 + 4 = 12 bytes, the next one 4 + 4 + 10 = 18.
    std::string fact = std::string("fact") + std::string("\x04\0\0\0", 4) + std::string(4, '\0');
    std::string list = std::string("LIST") + std::string("\x0A\0\0\0", 4) + std::string(10, 'x');
    struct Case {
        const char* name;
        std::string bytes;
        DWORD dataOffset;
    } cases[] = {
        {"Plain.wav", LibTestWave_Bytes(11025, 8, 1, samples), 44},
        {"Fact.wav", LibTestWave_Bytes(11025, 8, 1, samples, 18, fact), 58},
        {"List.wav", LibTestWave_Bytes(22050, 16, 1, samples, 16, list), 62},
    };
    // A plain header puts the data at 44. The 18-byte format chunk and "fact" add 2 + 12 and give
    // 58; "LIST" adds 18 and gives 62.
    for (const Case& c : cases) {
        std::string path = Write(c.name, c.bytes);
        ASSERT_EQ(WaveReadFile_Head(path.c_str()), 1) << c.name;
        EXPECT_EQ(gWaveHeadDataOffset, c.dataOffset) << c.name;
        EXPECT_EQ(gWaveHeadDataSize, 200u) << c.name;
    }
}

TEST_F(WaveTest, DataAt4100AndTheEndOfTheScan) {
    std::string samples = LibTestSamples_Make(100);
    // A junk chunk that puts "data" at 4100 exactly.
    std::string junk = std::string("junk") + std::string(4, '\0');
    // The RIFF and format parts take 36 bytes and the chunk's own head 8, which leaves 4056 filler
    // bytes before "data". The size field stays 0, so stepping from chunk to chunk by size would
    // not lead there.
    junk += std::string(4100 - 36 - junk.size(), 'j');
    std::string path = Write("Far.wav", LibTestWave_Bytes(11025, 8, 1, samples, 16, junk));
    ASSERT_EQ(WaveReadFile_Head(path.c_str()), 1);
    // The samples begin 8 bytes behind the id, after its four letters and the size field.
    EXPECT_EQ(gWaveHeadDataOffset, 4108u);
    // The last id the scan tests lies at 4991; one further is refused.
    for (size_t id : {4991, 4992}) {
        // The same sum as above with the id at 4991 or 4992, which leaves 4947 or 4948 filler
        // bytes.
        std::string far = std::string("junk") + std::string(4, '\0') + std::string(id - 36 - 8, 'j');
        std::string p = Write("Scan.wav", LibTestWave_Bytes(11025, 8, 1, samples, 16, far));
        EXPECT_EQ(WaveReadFile_Head(p.c_str()), id == 4991 ? 1 : 0) << id;
        if (id == 4991) {
            EXPECT_EQ(gWaveHeadDataOffset, 4999u);
        }
    }
}

TEST_F(WaveTest, FormatChecks) {
    std::string samples = LibTestSamples_Make(400);
    std::string wrongRate = LibTestWave_Bytes(22050, 8, 1, samples);
    // Offset 28 holds the byte rate. 22050 Hz in 8-bit mono needs 22050, so 11025 contradicts the
    // other fields.
    LibTest_Put32(&wrongRate, 28, 11025);
    std::string badTag = LibTestWave_Bytes(11025, 8, 1, samples);
    // Offset 20 holds the format tag, which is 1 for plain PCM; any other coding has to be
    // refused.
    badTag[20] = 3;
    struct Case {
        const char* name;
        std::string bytes;
        int accepted;
    } cases[] = {
        {"Stereo16.wav", LibTestWave_Bytes(44100, 16, 2, samples), 1},
        {"Rate8000.wav", LibTestWave_Bytes(8000, 8, 1, samples), 0},
        {"Bits24.wav", LibTestWave_Bytes(11025, 24, 1, samples), 0},
        {"ByteRate.wav", wrongRate, 0},
        {"Tag.wav", badTag, 0},
        {"Short.wav", LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(6)), 0},  // 50 bytes
        {"NotRiff.wav", "RIFX" + LibTestWave_Bytes(11025, 8, 1, samples).substr(4), 0},
    };
    for (const Case& c : cases) {
        std::string path = Write(c.name, c.bytes);
        EXPECT_EQ(WaveReadFile_Head(path.c_str()), c.accepted) << c.name;
    }
    // The head globals describe the file read last, and the loop ended with a refused one, so the
    // stereo file is read again.
    ASSERT_EQ(WaveReadFile_Head(Write("Stereo16.wav", cases[0].bytes).c_str()), 1);
    // 44100 samples of 2 bytes on 2 channels make 176400 bytes a second, and one block takes 4
    // bytes.
    EXPECT_EQ(gWaveHeadByteRate, 176400u);
    EXPECT_EQ(gWaveHeadAlign, 4u);
}

TEST_F(WaveTest, DataSizeCutToTheBytesPresentInWholeBlocks) {
    // 16-bit stereo: blocks of 4. The file holds 403 bytes of samples but
    // declares 1000; the RIFF size still fits the file.
    std::string bytes = LibTestWave_Bytes(22050, 16, 2, LibTestSamples_Make(403));
    // Offset 40 is the size field of the data chunk in a plain 44-byte header.
    LibTest_Put32(&bytes, 40, 1000);
    std::string path = Write("Cut.wav", bytes);
    ASSERT_EQ(WaveReadFile_Head(path.c_str()), 1);
    // The declared 1000 is first cut to the 403 bytes present, then to 100 whole blocks of 4. The
    // RIFF size follows from the corrected value: 400 + 36.
    EXPECT_EQ(gWaveHeadDataSize, 400u);
    EXPECT_EQ(gWaveHeadRiffSize, 436u);
    // A RIFF size larger than the file is refused.
    LibTest_Put32(&bytes, 4, 5000);
    // The file has 44 + 403 = 447 bytes, so a RIFF size of 5000 cannot be true. Unlike the data
    // size, it is not corrected.
    EXPECT_EQ(WaveReadFile_Head(Write("Riff.wav", bytes).c_str()), 0);
}

TEST_F(WaveTest, PlayTimes) {
    DWORD ms = 0;
    EXPECT_EQ(WaveCountPlay_Spend(11025, 11025, &ms), 1);
    EXPECT_EQ(ms, 1000u);
    // 5513 bytes last 500.04 ms, and the fraction is dropped.
    WaveCountPlay_Spend(5513, 11025, &ms);
    EXPECT_EQ(ms, 500u);
    // A byte rate of zero gives a time of 0 instead of a division by zero.
    WaveCountPlay_Spend(5513, 0, &ms);
    EXPECT_EQ(ms, 0u);
    std::string path = Write("Time.wav", LibTestWave_Bytes(22050, 16, 1, LibTestSamples_Make(22050)));
    EXPECT_EQ(WaveFilePlay_Spend(path.c_str(), &ms), 1);
    // 16-bit mono at 22050 Hz uses 44100 bytes a second, so 22050 bytes last half a second.
    EXPECT_EQ(ms, 500u);
}

TEST_F(WaveTest, BlockPlayTimeWithAndWithoutHead) {
    // A container with one block of 999 bytes of data at 1000 (span 1031).
    std::string container(1000, 'f');
    // A block in a container has this 32-byte head in place of a WAVE header. Its numbers must
    // agree with each other: 999 data bytes, a RIFF size of 999 + 36, and 11025 both as sample
    // rate and as byte rate, since the clip is 8-bit mono.
    std::string head(32, '\0');
    LibTest_Put32(&head, 0, 999);
    LibTest_Put32(&head, 4, 11025);
    head[8] = 8;
    head[10] = 1;
    LibTest_Put32(&head, 12, 16);
    LibTest_Put32(&head, 16, 999 + 36);
    LibTest_Put32(&head, 20, 11025);
    head[24] = 1;
    head[26] = 1;
    LibTest_Put32(&head, 28, 44);
    // Head and data cover 1000 to 2030, with the end inclusive; the end mark behind them is not
    // part of the block.
    std::string path = Write("Box.dat", container + head + LibTestSamples_Make(999) + "\x1A");
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_EQ(BaseFileOpen_READ(path.c_str(), &file), 1);
    DWORD ms = 0, rate = 0, bits = 0, channels = 0;
    EXPECT_EQ(WaveSomePlay_Spend(file, 1000, 2030, &ms), 1);
    // Only the 999 data bytes count: 999 / 11025 s is 90.6 ms, cut to 90.
    EXPECT_EQ(ms, 90u);
    EXPECT_EQ(WaveSomeSample_Rate(file, 1000, &rate, &bits, &channels), 1);
    // The same span one byte on has no valid head: raw 11025 Hz bytes.
    EXPECT_EQ(WaveSomePlay_Spend(file, 999, 2029, &ms), 1);
    // Without a head the whole span is sound: 1031 bytes give 93.5 ms, cut to 93.
    EXPECT_EQ(ms, 93u);
    // The result 0 reports that no head was found, but the three values are still filled with the
    // defaults for raw audio.
    EXPECT_EQ(WaveSomeSample_Rate(file, 999, &rate, &bits, &channels), 0);
    EXPECT_EQ(rate, 11025u);
    EXPECT_EQ(bits, 8u);
    EXPECT_EQ(channels, 1u);
    // A reversed span takes no time and reads nothing outside the file.
    EXPECT_EQ(WaveSomePlay_Spend(file, 5000000, 10, &ms), 1);
    EXPECT_EQ(ms, 0u);
    BaseFile_Close(file);
}

TEST_F(WaveTest, SaveToContainerAndCopyBack) {
    std::string samples = LibTestSamples_Make(1000);
    std::string wave = Write("Clip.wav", LibTestWave_Bytes(11025, 8, 1, samples));
    // The container has 5000 bytes, and its end mark is the last one, at 4999.
    std::string container = Write("Box.dat", std::string(4999, 'f') + "\x1A");
    DWORD start = 0, end = 0;
    ASSERT_EQ(WaveSaveToGnaw_Tail(container.c_str(), wave.c_str(), &start, &end), 1);
    // The block begins on the old end mark and overwrites it. Its inclusive end is 4999 + 32 +
    // 1000 - 1 = 6030.
    EXPECT_EQ(start, 4999u);
    EXPECT_EQ(end, 6030u);
    std::string bytes = TestHostFile_Read(container);
    // A new end mark follows the block at 6031, so the container closes the same way as before and
    // can take another block.
    ASSERT_EQ(bytes.size(), 6032u);
    EXPECT_EQ(bytes.back(), '\x1A');
    EXPECT_EQ(LibTest_Get32(bytes, 4999), 1000u);
    // The samples start behind the 32-byte head, at 4999 + 32.
    EXPECT_EQ(bytes.substr(5031, 1000), samples);

    // Copied back: the written header, the data, then 0x1A.
    std::string copy = TestProgram_Path("Temp", "Back.wav");
    ASSERT_EQ(WaveSomeCopyTo_File(container.c_str(), copy.c_str(), start, end), 1);
    EXPECT_EQ(TestHostFile_Read(copy), LibTestWave_Bytes(11025, 8, 1, samples) + "\x1A");
    EXPECT_EQ(WaveFileNorm_Sure(copy.c_str()), 1);
    // Spans that do not lie inside the container are refused.
    EXPECT_EQ(WaveSomeCopyTo_File(container.c_str(), copy.c_str(), start, 6032), 0);
    // The first refused span ends at 6032, which equals the container's size and so lies one past
    // its last byte. This one has its ends exchanged.
    EXPECT_EQ(WaveSomeCopyTo_File(container.c_str(), copy.c_str(), end, start), 0);
}

TEST_F(WaveTest, SaveRefusesAWaveShorterThanItsDataSize) {
    std::string bytes = LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(1000));
    // The header still declares 1000 bytes of data, but only 456 are left behind it.
    std::string wave = Write("Short.wav", bytes.substr(0, 500));
    std::string container = Write("Box.dat", std::string(4999, 'f') + "\x1A");
    DWORD start = 7, end = 7;
    EXPECT_EQ(WaveSaveToGnaw_Tail(container.c_str(), wave.c_str(), &start, &end), 0);
    // The start is set to 0 on failure, so the 7 put in beforehand does not survive as a position.
    EXPECT_EQ(start, 0u);
    // The container must be unchanged to the last byte, with its end mark still in place.
    EXPECT_EQ(TestHostFile_Read(container), std::string(4999, 'f') + "\x1A");
}

// A block whose start would have both low bytes 0x20 reads back as "no
// clip": it starts one byte later instead.
TEST_F(WaveTest, AppendSkipsAStartThatReadsAsNoClip) {
    std::string wave = Write("Clip.wav", LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(100)));
    std::string container = Write("Box.dat", std::string(0x2020, 'f') + "\x1A");  // last byte at 0x2020
    DWORD start = 0, end = 0;
    ASSERT_EQ(WaveSaveToGnaw_Tail(container.c_str(), wave.c_str(), &start, &end), 1);
    // Position 0x2020 would be stored as 20 20 00 00, whose low bytes look like the blanks of an
    // empty pair. The start moves on to 0x2021.
    EXPECT_EQ(start, 0x2021u);
    EXPECT_EQ(end, 0x2021u + 100 + 31);
    char pair[WAVE_PAIR_LEN];
    DWORD a = 0, b = 0;
    // The round trip shows that the moved start is read back as a position and not as zero.
    WavShift_Int(WavShift_Byte(pair, start, end), &a, &b);
    EXPECT_EQ(a, start);
    std::string bytes = TestHostFile_Read(container);
    EXPECT_EQ(bytes.size(), 0x2021u + 132 + 1);
    // The old end mark is not overwritten in this case: it fills the skipped byte, and a second
    // mark follows the block.
    EXPECT_EQ(bytes[0x2020], '\x1A');
}

TEST_F(WaveTest, CopySomeTailTestsEveryReadAndWrite) {
    // The source's last byte is at 39999, which makes 40000 the first end position that lies
    // outside.
    std::string source = Write("Src.dat", LibTestSamples_Make(40000));
    std::string target = Write("Dst.dat", std::string(10, 't'));
    HANDLE in = INVALID_HANDLE_VALUE, out = INVALID_HANDLE_VALUE;
    ASSERT_EQ(BaseFileOpen_READ(source.c_str(), &in), 1);
    ASSERT_EQ(BaseFileOpen_READ_WRITE(target.c_str(), &out), 1);
    // Across several buffers, then the end mark.
    EXPECT_EQ(WaveCopySome_Tail(in, out, 100, 39999, 10), 1);
    // A range reaching past the source's end fails at its read.
    EXPECT_EQ(WaveCopySome_Tail(in, out, 39000, 40000, 10), 0);
    // A reversed range copies nothing.
    EXPECT_EQ(WaveCopySome_Tail(in, out, 10, 9, 10), 0);
    BaseFile_Close(out);
    // A target opened for reading only takes no write.
    ASSERT_EQ(BaseFileOpen_READ(target.c_str(), &out), 1);
    // The range itself is valid, so only the write can fail here.
    EXPECT_EQ(WaveCopySome_Tail(in, out, 0, 9, 0), 0);
    BaseFile_Close(out);
    BaseFile_Close(in);
    // Read after both handles are closed, so that the finished contents are seen.
    std::string bytes = TestHostFile_Read(target);
    EXPECT_EQ(bytes.substr(0, 10), std::string(10, 't'));
    // 100 to 39999 inclusive is 39900 bytes. They are still intact at 10, although the failed
    // copies aimed at the same place.
    EXPECT_EQ(bytes.substr(10, 39900), LibTestSamples_Make(40000).substr(100));
}

TEST_F(WaveTest, JoinAppendsTheSecondAndRefusesOtherFormats) {
    // Different seeds give the two parts different samples, so a wrong order would show. Their
    // lengths differ too, and one is odd.
    std::string one = LibTestSamples_Make(300, 1), two = LibTestSamples_Make(201, 2);
    std::string first = Write("One.wav", LibTestWave_Bytes(22050, 8, 1, one) + "\x1A");
    std::string second = Write("Two.wav", LibTestWave_Bytes(22050, 8, 1, two));
    ASSERT_EQ(WaveJoin_File(first.c_str(), second.c_str()), 1);
    // The first file's end mark must go before the second part is added, or it would be heard as a
    // sample. The header then counts 501 bytes, and one mark closes the file.
    EXPECT_EQ(TestHostFile_Read(first), LibTestWave_Bytes(22050, 8, 1, one + two) + "\x1A");
    std::string other = Write("Other.wav", LibTestWave_Bytes(22050, 16, 1, LibTestSamples_Make(200)));
    std::string before = TestHostFile_Read(first);
    // Only the sample width differs, and that is enough to refuse the join without touching the
    // first file.
    EXPECT_EQ(WaveJoin_File(first.c_str(), other.c_str()), 0);
    EXPECT_EQ(TestHostFile_Read(first), before);
}

TEST_F(WaveTest, SilenceFiles) {
    std::string path = TestProgram_Path("Temp", "None.wav");
    ASSERT_EQ(WaveCreateNone_File(path.c_str(), 11025, 8, 1, 1000), 1);
    // Silence in 8-bit audio is the middle value 0x80, because the samples are unsigned; 1000 ms
    // at 11025 Hz take 11025 bytes.
    EXPECT_EQ(TestHostFile_Read(path), LibTestWave_Bytes(11025, 8, 1, std::string(11025, '\x80')));
    ASSERT_EQ(WaveCreateNone_File(path.c_str(), 44100, 16, 2, 10), 1);
    // 16-bit samples are signed, so silence is zero: 176400 bytes a second for 10 ms make 1764.
    EXPECT_EQ(TestHostFile_Read(path), LibTestWave_Bytes(44100, 16, 2, std::string(1764, '\0')));
    // This rate is also refused when a header is read, so a file made with it could not be used. A
    // length of 0 ms is refused as well.
    EXPECT_EQ(WaveCreateNone_File(path.c_str(), 8000, 8, 1, 10), 0);
    EXPECT_EQ(WaveCreateNone_File(path.c_str(), 11025, 8, 1, 0), 0);
    std::string like = TestProgram_Path("Temp", "Like.wav");
    // The format comes from the first file, which still holds the 44100 Hz stereo sound after the
    // two refused calls. 20 ms therefore take 3528 bytes.
    ASSERT_EQ(WaveCreateNoneLike_File(path.c_str(), like.c_str(), 20), 1);
    EXPECT_EQ(TestHostFile_Read(like), LibTestWave_Bytes(44100, 16, 2, std::string(3528, '\0')));
}

TEST_F(WaveTest, CreateFileHeadLeavesTheEndMark) {
    // The old text is longer than the 45 bytes written next, so leftovers would show if the file
    // were not cut.
    std::string path = Write("Head.wav", "old contents that are longer than the header, surely longer");
    ASSERT_EQ(WaveCreateFile_Head(path.c_str(), 22050, 16, 2, 0), 1);
    EXPECT_EQ(TestHostFile_Read(path), LibTestWave_Bytes(22050, 16, 2, "") + "\x1A");
}
