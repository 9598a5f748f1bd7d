/*
 * Writes plot frames as command text and counts the commands as it goes. Whole frames are appended
 * until the size is reached, so the text usually ends beyond it, and a size of 0 gives an empty
 * stream.
 */
#include "GraphicsStreams.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int LinesPerFrame = 1000;
constexpr int LinesPerReading = 25;

int CurveY(int step, int frame)
{
    // One wave takes 250 steps, four to a frame, and each frame starts 7 steps further on. The
    // result stays within 24 to 264, inside the 288 rows.
    const double phase = (step + 7 * frame) * 2 * std::numbers::pi / 250;
    return 144 + static_cast<int>(120 * std::sin(phase));
}

void AppendFrame(GraphicsStream& stream, int frame)
{
    stream.Text += "\x10" "CLEAR 0 0 640 288\r\n\x10INK 0 255 0 1\r\n";
    stream.Commands += 2;
    for (int step = 0; step < LinesPerFrame; ++step) {
        // Integer division makes x2 of one step equal x1 of the next, so the curve has no gaps:
        // step 999 runs from 639 to 640.
        const int x1 = step * 640 / LinesPerFrame;
        const int x2 = (step + 1) * 640 / LinesPerFrame;
        const std::string a = std::to_string(x1) + ' ' + std::to_string(CurveY(step, frame));
        const std::string b = std::to_string(x2) + ' ' + std::to_string(CurveY(step + 1, frame));
        stream.Text += step % 2 == 0 ? "\x10LINE " + a + ' ' + b + "\r\n" : "\x10L " + a + ", " + b + "\r\n";
        ++stream.Commands;
        if (step % LinesPerReading == LinesPerReading - 1)
            stream.Text += "frame " + std::to_string(frame) + " step " + std::to_string(step) +
                           " reading " + std::to_string(CurveY(step, frame)) + " mV\r\n";
    }
}

} // namespace

GraphicsStream LinePlotFrames(std::size_t size)
{
    GraphicsStream stream;
    for (int frame = 0; stream.Text.size() < size; ++frame)
        AppendFrame(stream, frame);
    return stream;
}
