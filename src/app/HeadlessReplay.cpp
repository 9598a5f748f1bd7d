/*
 * Plays a capture through a real session with no window, then saves the last screen as a picture.
 * The session pulls data from the replay port in a loop until the port is finished and the link
 * holds nothing more, or the connection is lost. Just a fully played capture yields a picture and
 * status 0.
 */
#include "app/HeadlessReplay.h"

#include "app/ConsolePlatform.h"
#include "app/ReplayAnswer.h"
#include "capture/ReplayPort.h"
#include "picture/ScreenPicture.h"
#include "terminal/Session.h"

#include <cstdio>
#include <utility>

int RunHeadlessReplay(const StartOptions& options, SafeFile::OpenFile log, CaptureFile::Files capture)
{
    // The port uses the platform and the session uses both, so this order also makes the session
    // the first to be destroyed.
    ConsolePlatform platform;
    // Everything comes at once: nothing waits for a wake-up.
    ReplayPort port(platform, options.ReplayFile, options.Pace, {});
    Session terminal(platform, port);
    // Options, log and capture are set before Connect, so they cover the replay from its first
    // byte.
    terminal.UseOptions(options.Terminal);
    if (log.IsOpen())
        terminal.StartLogging(std::move(log));
    if (capture.Data.IsOpen())
        terminal.StartCapture(std::move(capture));
    // What a window would show goes to standard error.
    const auto tell = [&platform](const Outcome& outcome) {
        if (outcome.What == Outcome::Kind::Failure)
            platform.ShowMessage(outcome.Text);
    };
    tell(terminal.Connect(ReplayAnswer(options.ReplayFile)));
    const SerialLink& link = terminal.Parts().Link;
    if (!link.Connected())
        return 1;
    // Each pass decodes at least a slice, so this ends with the capture.
    while (link.Connected() && (!port.Finished() || link.HoldsReceived()))
        tell(terminal.Received());
    // Read before Close, so that it tells how the loop ended: false means the link was lost
    // midway.
    const bool played = link.Connected();
    const QImage picture
        = ScaledPicture(RenderScreenImage(terminal.Parts().Screen, terminal.Parts().Overlay), options.Scale);
    terminal.Close();
    if (!played)
        return 1;
    if (const std::string failure = SavePicture(options.PictureFile, picture); !failure.empty()) {
        std::fprintf(stderr, "quillmoor: the picture cannot be written: %s: %s\n", options.PictureFile.c_str(),
                     failure.c_str());
        return 1;
    }
    return 0;
}
