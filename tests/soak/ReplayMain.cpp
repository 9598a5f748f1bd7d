// quill_replay CAPTURE...: replays captured terminal output into a session
// over a pseudo-terminal and prints the screen it leaves, the number of
// rejected sequences and whether every bound held. Exits 1 if one did not.

#include "CaptureReplay.h"

#include "support/ScreenText.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: quill_replay CAPTURE...\n");
        return 2;
    }
    int status = 0;
    for (int arg = 1; arg < argc; ++arg) {
        PtyTerminal pty;
        if (!pty.Connect()) {
            std::fprintf(stderr, "%s: the pseudo-terminal did not open\n", argv[arg]);
            return 2;
        }
        const std::string capture = ReadCapture(argv[arg]);
        const ReplayOutcome outcome = ReplayOverPty(pty, capture);
        const TextScreen& screen = pty.Terminal.Parts().Screen;
        std::printf("== %s: %zu bytes, %zu rejected, cursor (%d, %d), %s\n", argv[arg], capture.size(),
                    pty.Terminal.Parts().Errors.Entries().size(), screen.CursorCol, screen.CursorRow,
                    !outcome.Delivered ? "NOT DELIVERED" : outcome.Fault.empty() ? "bounds held" : outcome.Fault.c_str());
        for (int row = 1; row <= ScreenRows; ++row)
            std::printf("|%s\n", RowText(screen, row).c_str());
        if (!outcome.Delivered || !outcome.Fault.empty())
            status = 1;
    }
    return status;
}
