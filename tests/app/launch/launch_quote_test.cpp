// Names as the launcher shows them: each row the form the launcher's rule
// gives (what a terminal would not show as a mark of its own escaped), no
// control byte left in it, and the shown form read back by a shell as the
// very name; the rule's table of graphic characters at its edges; and the
// faults of the walk of a tree, whose names reach the learner's lines.
#include "app/launch/launch_quote.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>

#include "app/launch/launch_char.h"
#include "app/launch/launch_fresh.h"
#include "tests/app/launch/launch_fixture.h"

namespace {

// What bash makes of `shown` pasted as one word of a command: the bytes of
// the name it stands for.
std::string ShellReads(const std::string& shown) {
    int pipes[2];
    if (pipe(pipes) != 0) return "(no pipe)";
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipes[1], 1);
        close(pipes[0]);
        close(pipes[1]);
        const std::string script = "printf %s " + shown;
        execlp("bash", "bash", "-c", script.c_str(), (char*)nullptr);
        _exit(127);
    }
    close(pipes[1]);
    std::string bytes;
    char buffer[256];
    for (ssize_t got; (got = read(pipes[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, (size_t)got);
    close(pipes[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || status != 0) return "(bash failed: " + bytes + ")";
    return bytes;
}

// The code point `code` in UTF-8 (the sources' literals are GBK at run
// time, so no character beyond ASCII is written in them as it is).
std::string U8(uint32_t code) {
    std::string bytes;
    if (code < 0x80) return std::string(1, (char)code);
    const int size = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    static const unsigned char kLead[] = {0, 0, 0xc0, 0xe0, 0xf0};
    bytes.push_back((char)(kLead[size] | (code >> (6 * (size - 1)))));
    for (int at = size - 2; at >= 0; at--) bytes.push_back((char)(0x80 | ((code >> (6 * at)) & 0x3f)));
    return bytes;
}

TEST(LaunchQuoteTest, EscapesWhatATerminalWouldNotShowAndAShellReadsItBack) {
    const struct {
        const char* what;
        std::string name;
        std::string shown;
    } cases[] = {
        {"a plain path", "/home/qivu/.local/share/orvanta", "/home/qivu/.local/share/orvanta"},
        {"a space", "/tmp/a b", "'/tmp/a b'"},
        {"a shell's own characters", "a$(x)`y`;*", "'a$(x)`y`;*'"},
        {"characters a shell reads at a word's start or in braces", "~x#{y}", "'~x#{y}'"},
        {"an equals sign, nothing to a shell in an argument", "a=b", "a=b"},
        {"a line end", "a\nb", "'a'$'\\n''b'"},
        {"a title set and a forged line",
         "x\x1b]0;owned\x07\x1b[2K\rrun: your folder is fine",
         "'x'$'\\033'']0;owned'$'\\a\\033''[2K'$'\\r''run: your folder is fine'"},
        {"a single quote", "it's", "'it'$'\\'''s'"},
        {"a byte that is not UTF-8", "/tmp/\xff", "'/tmp/'$'\\377'"},
        {"a cut UTF-8 character", "\xe5\xad", "$'\\345\\255'"},
        {"an overlong slash", "\xc0\xaf", "$'\\300\\257'"},
        {"a surrogate", "\xed\xa0\x80", "$'\\355\\240\\200'"},
        {"a C1 control (CSI)", "\xc2\x9b" "2J", "$'\\302\\233''2J'"},
        {"DEL", "a\x7f", "'a'$'\\177'"},
        {"a line separator (U+2028) and a paragraph separator (U+2029)", "a" + U8(0x2028) + "b" + U8(0x2029),
         "'a'$'\\342\\200\\250''b'$'\\342\\200\\251'"},
        {"a text turned around (U+202E)", "x" + U8(0x202e) + "txt.exe", "'x'$'\\342\\200\\256''txt.exe'"},
        {"the other bidirectional controls (U+200E, U+200F, U+202A, U+2066, U+2069, U+061C)",
         U8(0x200e) + U8(0x200f) + U8(0x202a) + U8(0x2066) + U8(0x2069) + U8(0x061c),
         "$'\\342\\200\\216\\342\\200\\217\\342\\200\\252\\342\\201\\246\\342\\201\\251\\330\\234'"},
        {"a zero-width space (U+200B)", "a" + U8(0x200b) + "b", "'a'$'\\342\\200\\213''b'"},
        {"the other zero-width characters (U+200C, U+200D, U+2060, U+FEFF)",
         U8(0x200c) + U8(0x200d) + U8(0x2060) + U8(0xfeff), "$'\\342\\200\\214\\342\\200\\215\\342\\201\\240\\357\\273\\277'"},
        {"a noncharacter (U+FFFF)", "a" + U8(0xffff), "'a'$'\\357\\277\\277'"},
        {"the noncharacters U+FDD0, U+1FFFE and U+10FFFF", U8(0xfdd0) + U8(0x1fffe) + U8(0x10ffff),
         "$'\\357\\267\\220\\360\\237\\277\\276\\364\\217\\277\\277'"},
        {"an unassigned code point (U+0378)", "a" + U8(0x0378), "'a'$'\\315\\270'"},
        {"a private use character (U+E000)", U8(0xe000) + "a", "$'\\356\\200\\200''a'"},
        {"Chinese characters", "/tmp/\xe5\xad\xa6\xe4\xb9\xa0", "/tmp/\xe5\xad\xa6\xe4\xb9\xa0"},
        {"Chinese characters and a space", "\xe5\xad\xa6 x", "'\xe5\xad\xa6 x'"},
        {"a combining accent and a character beyond the first plane",
         "e" + U8(0x0301) + U8(0x1f600), "e" + U8(0x0301) + U8(0x1f600)},
        {"nothing", "", "''"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const std::string shown = LaunchQuote_Name(row.name);
        EXPECT_EQ(shown, row.shown);
        for (unsigned char c : shown) EXPECT_TRUE(c >= 0x20 && c != 0x7f) << "a control byte " << (int)c << " left";
        const std::string word = LaunchQuote_Word(row.name);
        EXPECT_EQ(word.front(), row.name.empty() || row.shown.front() != '$' ? '\'' : '$');
        EXPECT_EQ(ShellReads(shown), row.name);
        EXPECT_EQ(ShellReads(word), row.name);
    }
}

// Characters that show as nothing or as a space, graphic ones among them
// (a mark, a letter, a symbol, a space separator): each escaped between two
// letters, so that the name can look like neither "ab" nor "a b", and the
// shown form read back by bash as the very name.
TEST(LaunchQuoteTest, WhatShowsAsNothingOrAsASpaceIsEscaped) {
    const struct {
        const char* what;
        uint32_t code;
        const char* escaped;  // its bytes inside $'...'
    } cases[] = {
        {"the combining grapheme joiner (U+034F)", 0x034f, "\\315\\217"},
        {"variation selector 16 (U+FE0F)", 0xfe0f, "\\357\\270\\217"},
        {"variation selector 17 (U+E0100)", 0xe0100, "\\363\\240\\204\\200"},
        {"the Hangul filler (U+3164)", 0x3164, "\\343\\205\\244"},
        {"the Hangul choseong filler (U+115F)", 0x115f, "\\341\\205\\237"},
        {"the halfwidth Hangul filler (U+FFA0)", 0xffa0, "\\357\\276\\240"},
        {"the braille blank (U+2800)", 0x2800, "\\342\\240\\200"},
        {"a Khmer inherent vowel (U+17B4)", 0x17b4, "\\341\\236\\264"},
        {"a no-break space (U+00A0)", 0x00a0, "\\302\\240"},
        {"the ideographic space (U+3000)", 0x3000, "\\343\\200\\200"},
        {"the Khitan small script filler (U+16FE4)", 0x16fe4, "\\360\\226\\277\\244"},
        {"the musical null notehead (U+1D159)", 0x1d159, "\\360\\235\\205\\231"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const std::string name = "/tmp/a" + U8(row.code) + "b";
        const std::string shown = LaunchQuote_Name(name);
        EXPECT_EQ(shown, std::string("'/tmp/a'$'") + row.escaped + "''b'");
        EXPECT_EQ(ShellReads(shown), name);
        EXPECT_EQ(ShellReads(LaunchQuote_Word(name)), name);
    }
}

// Each code point on an edge of a run of Unicode 14.0's graphic characters,
// or one of a kind the rule leaves out.
TEST(LaunchCharTest, GraphicCharactersAreUnicode14sAtTheEdgesOfTheirRuns) {
    const struct {
        uint32_t code;
        bool graphic;
    } cases[] = {
        {0x1f, false},     {0x20, true},      {0x7e, true},     {0x7f, false},     {0x9f, false},
        {0xa0, true},      {0xad, false},     {0x377, true},    {0x378, false},    {0x37a, true},
        {0x61c, false},    {0x200b, false},   {0x2028, false},  {0x202f, true},    {0x3000, true},
        {0x4e00, true},    {0x9fff, true},    {0xd800, false},  {0xe000, false},   {0xfdcf, true},
        {0xfdd0, false},   {0xfdef, false},   {0xfdf0, true},   {0xfeff, false},   {0xfffd, true},
        {0xfffe, false},   {0x1f600, true},   {0x1fffe, false}, {0x2a6df, true},   {0x2a6e0, false},
        {0x3134a, true},   {0x31350, false},  {0xe0001, false}, {0xe0100, true},   {0xe01ef, true},
        {0xe01f0, false},  {0xf0000, false},  {0x10ffff, false}, {0x110000, false},
    };
    for (const auto& row : cases) EXPECT_EQ(LaunchChar_Graphic(row.code), row.graphic) << std::hex << "U+" << row.code;
}

// Runs `job` as the learner: as root in a child of the learner's uid (a
// folder of mode 000 is no bar to root), else in this process.
std::string AsLearner(const std::string& root, const std::function<std::string()>& job) {
    if (geteuid() != 0) return job();
    std::string out;
    LaunchChildEnd end = LaunchFixture_Child(root, LaunchEtc_Base(), kLaunchLearner, kLaunchLearner, job, &out);
    return end == kLaunchChild_Ran ? out : "(the learner's child did not run: " + out + ")";
}

// A folder the walk of a tree cannot go into, named to drive a terminal,
// in the build's demo (the set-up's refresh walks it) and in a program
// folder --copy replaces: each line names it quoted, with no control byte.
TEST(LaunchTreeTest, AFolderTheWalkCannotEnterIsNamedQuoted) {
    const std::string name = "x\x1b]0;owned\x07\x1b[2K\rrun: all set";
    const std::string quoted = "'x'$'\\033'']0;owned'$'\\a\\033''[2K'$'\\r''run: all set'";
    const struct {
        const char* what;
        mode_t mode;
        bool copy;  // the folder in the program folder --copy replaces, else in the demo
        const char* fault;
    } cases[] = {
        {"a folder of mode 000 in the demo", 0, false, "could not open the folder $q (Permission denied)"},
        {"a folder of mode 444 in the demo", 0444, false, "could not list $q (Permission denied)"},
        {"a folder of mode 000 in the program folder --copy replaces", 0, true, "could not list $q (Permission denied)"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        LaunchBuildTree tree;
        ASSERT_TRUE(tree.Make(""));
        const std::string dest = tree.root + "/copy";
        const std::string folder = (row.copy ? dest : tree.build + "/data/demo/pristine") + "/" + name;
        ASSERT_TRUE(!row.copy || (mkdir(dest.c_str(), 0755) == 0 && LaunchFixture_Write(dest + "/Qiv", "a program")));
        ASSERT_EQ(mkdir(folder.c_str(), row.mode), 0);
        ASSERT_EQ(chmod(folder.c_str(), row.mode), 0);
        // The learner's: the data folder the refresh writes, and the
        // program folder --copy replaces with the folder it stands in.
        if (geteuid() == 0) {
            for (const std::string& own : {tree.root, tree.data, row.copy ? dest : tree.data})
                ASSERT_EQ(chown(own.c_str(), kLaunchLearner, kLaunchLearner), 0) << own;
        }
        const std::string said = AsLearner(tree.root, [&] {
            std::string refusal;
            bool done = row.copy ? LaunchFresh_Make(tree.build.c_str(), dest.c_str(), &refusal) : tree.Refresh(&refusal);
            return done ? std::string("(done)") : refusal;
        });
        chmod(folder.c_str(), 0755);
        std::string fault = row.fault;
        fault.replace(fault.find("$q"), 2, quoted);
        EXPECT_EQ(said, row.copy ? "could not replace " + dest + ": " + fault
                                 : "could not bring " + tree.data + " up to date from the build: could not list the "
                                   "demo's files in " + tree.build + "/data/demo/pristine: " + fault);
        for (unsigned char c : said) EXPECT_TRUE(c >= 0x20 && c != 0x7f) << "a control byte " << (int)c;
    }
}

}  // namespace
