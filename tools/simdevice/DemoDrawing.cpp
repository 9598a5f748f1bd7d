#include "simdevice/DemoDrawing.h"

#include "simdevice/TerminalBytes.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// The picture is laid out on a layer of the default size and scaled from there.
constexpr double BaseWidth = DefaultGraphicsSize.Width;
constexpr double BaseHeight = DefaultGraphicsSize.Height;
// The text grid covers the whole layer, whatever its size.
constexpr int GridColumns = 80;
constexpr int GridRows = 24;
constexpr double Pi = 3.14159265358979323846;

struct Point {
    double X;
    double Y;
};

// A compass bearing: 0 is up, 90 right, as the terminal's arcs count them.
Point OnCircle(Point centre, double radius, double bearingDegrees)
{
    double angle = bearingDegrees * Pi / 180.0;
    return {centre.X + radius * std::sin(angle), centre.Y - radius * std::cos(angle)};
}

// Collects the bytes of the picture, taking coordinates of the base layout.
class Picture {
public:
    explicit Picture(GraphicsSize size) : Size(size) {}

    void Ink(int red, int green, int blue, int width) { Bytes += GraphicsLine("INK", {red, green, blue, width}); }
    void Clear() { Bytes += GraphicsLine("CLEAR", {0, 0, Size.Width, Size.Height}); }
    void Line(Point from, Point to) { Bytes += GraphicsLine("LINE", {X(from), Y(from), X(to), Y(to)}); }
    void MoveTo(Point p) { Bytes += GraphicsLine("MOVETO", {X(p), Y(p)}); }
    void DrawTo(Point p) { Bytes += GraphicsLine("DRAWTO", {X(p), Y(p)}); }
    void Plot(Point p) { Bytes += GraphicsLine("PLOT", {X(p), Y(p)}); }
    void Fill(Point p) { Bytes += GraphicsLine("FILL", {X(p), Y(p)}); }

    void Arc(Point centre, double radius, int startBearing, int endBearing)
    {
        Point topLeft{centre.X - radius, centre.Y - radius};
        Point bottomRight{centre.X + radius, centre.Y + radius};
        Bytes += GraphicsLine("ARC", {X(topLeft), Y(topLeft), X(bottomRight), Y(bottomRight), startBearing, endBearing});
    }

    // Text centred under the point, in the cell grid that lies over the layer.
    void Label(Point centre, std::string_view text, std::initializer_list<int> renditions)
    {
        int width = static_cast<int>(text.size());
        int col = static_cast<int>(centre.X / BaseWidth * GridColumns) + 1 - width / 2;
        int row = static_cast<int>(centre.Y / BaseHeight * GridRows) + 1;
        Bytes += CursorTo(std::clamp(row, 1, GridRows), std::clamp(col, 1, GridColumns - width + 1));
        Bytes += Styled(renditions, text);
    }

    std::string Bytes;

private:
    int X(Point p) const { return static_cast<int>(std::lround(p.X * Size.Width / BaseWidth)); }
    int Y(Point p) const { return static_cast<int>(std::lround(p.Y * Size.Height / BaseHeight)); }

    GraphicsSize Size;
};

void DrawClock(Picture& picture, Point centre)
{
    picture.Ink(255, 255, 255, 2);
    picture.Arc(centre, 80, 0, 0);
    for (int hour = 0; hour < 12; ++hour)
        picture.Line(OnCircle(centre, 66, hour * 30), OnCircle(centre, 76, hour * 30));
    picture.Ink(255, 64, 64, 3);
    picture.Arc(centre, 86, 0, 90);
    picture.Ink(0, 255, 255, 4);
    picture.Line(centre, OnCircle(centre, 42, 300));
    picture.Ink(255, 255, 255, 2);
    picture.Line(centre, OnCircle(centre, 62, 60));
    picture.Ink(255, 64, 64, 1);
    picture.Plot(centre);
    picture.Label({centre.X, 232}, "clock", {1, 37});
}

void DrawSine(Picture& picture, Point origin, double length, double amplitude)
{
    picture.Ink(128, 128, 128, 1);
    picture.Line({origin.X, origin.Y}, {origin.X + length, origin.Y});
    picture.Line({origin.X, origin.Y - amplitude - 8}, {origin.X, origin.Y + amplitude + 8});
    picture.Ink(0, 255, 0, 2);
    constexpr int Steps = 64;
    constexpr double Periods = 2;
    for (int step = 0; step <= Steps; ++step) {
        double phase = 2 * Pi * Periods * step / Steps;
        Point p{origin.X + length * step / Steps, origin.Y - amplitude * std::sin(phase)};
        if (step == 0)
            picture.MoveTo(p);
        else
            picture.DrawTo(p);
    }
    picture.Label({origin.X + length / 2, 232}, "sin(2x)", {32});
}

// The terminal fills up to pixels of the pen colour, so the outline is drawn
// in the fill's own colour and nothing else on the layer may have it.
void DrawStar(Picture& picture, Point centre)
{
    picture.Ink(255, 0, 255, 1);
    constexpr int Corners = 10;
    for (int corner = 0; corner < Corners; ++corner) {
        auto vertex = [&](int n) { return OnCircle(centre, n % 2 == 0 ? 80 : 32, n * 360.0 / Corners); };
        picture.Line(vertex(corner), vertex(corner + 1));
    }
    picture.Fill(centre);
    picture.Label({centre.X, 232}, "FILL", {35});
}

} // namespace

std::string DemoDrawing(GraphicsSize size)
{
    Picture picture(size);
    picture.Bytes += ResetRendition;
    picture.Bytes += EraseScreen;
    picture.Clear();
    picture.Label({BaseWidth / 2, 12}, "Quillmoor SimDevice demo", {1, 33, 44});
    DrawClock(picture, {110, 136});
    DrawSine(picture, {240, 136}, 160, 64);
    DrawStar(picture, {530, 136});
    picture.Label({BaseWidth / 2, 256}, "layer " + std::to_string(size.Width) + " x " + std::to_string(size.Height),
                  {2});
    return std::move(picture.Bytes);
}
