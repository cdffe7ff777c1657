// The modal windows' lines on standard error where nobody sees the display.
// A line must never end the program: a reader of the terminal's pipe that
// a Ctrl+C has ended makes the write fail with SIGPIPE, which is held back
// and taken here, so the close the signal asked for still runs.
#include "platform/modal_note.h"

#include <errno.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win_text.h"

static bool ModalNote_Read() {
    const char* value = std::getenv("QIV_HEADLESS_SERVER");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

static const bool gModalNoteWanted = ModalNote_Read();

bool PlatModalNote_Wanted() { return gModalNoteWanted; }

// Writes the whole text to standard error, errno kept; a write into a pipe
// nobody reads any more fails with EPIPE, its SIGPIPE taken while blocked.
static void ModalNote_Write(const std::string& text) {
    int saved = errno;
    sigset_t pipeSignal, before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    size_t done = 0;
    bool broken = false;
    while (done < text.size() && !broken) {
        ssize_t n = write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n > 0) done += (size_t)n;
        broken = n == 0 || (n < 0 && errno != EINTR);
    }
    if (broken && errno == EPIPE) {
        const struct timespec none = {0, 0};
        sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = saved;
}

// Each line of the GBK text as a line of its own, indented under the title.
static std::string ModalNote_Lines(const char* text) {
    std::string lines;
    std::string all = PlatGbk_ToUtf8(text);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines += "Qiv:   " + line + "\n";
        start = end + 1;
    }
    return lines;
}

void PlatModalNote_Open(const char* kind, const char* title, const char* text) {
    if (!gModalNoteWanted) return;
    ModalNote_Write(std::string("Qiv: ") + kind + " \"" + PlatGbk_ToUtf8(title) + "\" (on a display nobody sees):\n" +
                    ModalNote_Lines(text));
}

void PlatModalNote_Answer(const char* answer) {
    if (!gModalNoteWanted) return;
    ModalNote_Write("Qiv:   answered " + PlatGbk_ToUtf8(answer) + ": the program was asked to stop.\n");
}
