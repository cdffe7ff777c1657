// Names as the launcher shows them: each row the form ls's shell-escape
// style gives, no control byte left in it, and the shown form read back by
// a shell as the very name.
#include "app/launch/launch_quote.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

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

TEST(LaunchQuoteTest, ShowsEachNameAsLsDoesAndAShellReadsItBack) {
    const struct {
        const char* what;
        std::string name;
        std::string shown;
    } cases[] = {
        {"a plain path", "/home/qivu/.local/share/orvanta", "/home/qivu/.local/share/orvanta"},
        {"a space", "/tmp/a b", "'/tmp/a b'"},
        {"a shell's own characters", "a$(x)`y`;*", "'a$(x)`y`;*'"},
        {"a line end", "a\nb", "'a'$'\\n''b'"},
        {"a title set and a forged line",
         "x\x1b]0;owned\x07\x1b[2K\rrun: your folder is fine",
         "'x'$'\\033'']0;owned'$'\\a\\033''[2K'$'\\r''run: your folder is fine'"},
        {"a single quote", "it's", "'it'$'\\'''s'"},
        {"a byte that is not UTF-8", "/tmp/\xff", "'/tmp/'$'\\377'"},
        {"a cut UTF-8 character", "\xe5\xad", "$'\\345\\255'"},
        {"an overlong slash", "\xc0\xaf", "$'\\300\\257'"},
        {"a C1 control (CSI)", "\xc2\x9b" "2J", "$'\\302\\233''2J'"},
        {"DEL", "a\x7f", "'a'$'\\177'"},
        {"Chinese characters", "/tmp/\xe5\xad\xa6\xe4\xb9\xa0", "/tmp/\xe5\xad\xa6\xe4\xb9\xa0"},
        {"Chinese characters and a space", "\xe5\xad\xa6 x", "'\xe5\xad\xa6 x'"},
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

}  // namespace
