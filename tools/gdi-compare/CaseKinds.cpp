#include "gdi-compare/CaseKinds.h"

#include "graphics/arcs/ArcBearing.h"
#include "screen/ScreenGeometry.h"

#include <algorithm>
#include <string>

namespace {

struct Point {
    std::int64_t X, Y;
};

struct Box {
    std::int64_t X1, Y1, X2, Y2;
};

std::string Words(std::string_view command, std::initializer_list<std::int64_t> numbers)
{
    std::string line(command);
    for (const std::int64_t number : numbers)
        line += ' ' + std::to_string(number);
    return line;
}

std::string Ink(SeededRandom& random, std::int64_t width)
{
    // Never black: black ink draws nothing visible on the black layer.
    const std::int64_t red = random.Between(1, 255);
    return Words("INK", {red, random.Between(0, 255), random.Between(0, 255), width});
}

std::string Line(Point a, Point b) { return Words("LINE", {a.X, a.Y, b.X, b.Y}); }

// A command at one of the layer's own pixels.
std::string AtLayerPixel(SeededRandom& random, std::string_view command)
{
    return Words(command, {random.Between(0, TextBitmapWidth - 1), random.Between(0, TextBitmapHeight - 1)});
}

// Mostly on the layer or just beside it; now and then far off.
Point AnyPoint(SeededRandom& random)
{
    if (random.Chance(10))
        return {random.Between(-5000, 5000), random.Between(-5000, 5000)};
    return {random.Between(-60, TextBitmapWidth + 60), random.Between(-60, TextBitmapHeight + 60)};
}

// A second end in any direction from the first: short ones show the ends,
// axis-parallel and diagonal ones the band's edges.
Point OtherEnd(SeededRandom& random, Point from)
{
    const std::int64_t reach = random.OneOf({3, 12, 60, 300, 1000});
    const std::int64_t dx = random.Between(-reach, reach);
    const std::int64_t dy = random.Between(-reach, reach);
    switch (random.Between(0, 5)) {
    case 0:
        return {from.X + dx, from.Y};
    case 1:
        return {from.X, from.Y + dy};
    case 2:
        return {from.X + dx, from.Y + (random.Chance(50) ? dx : -dx)};
    default:
        return {from.X + dx, from.Y + dy};
    }
}

// A one-line segment from AnyPoint in any direction and length.
std::string AnyLine(SeededRandom& random)
{
    const Point from = AnyPoint(random);
    return Line(from, OtherEnd(random, from));
}

std::int64_t ThickWidth(SeededRandom& random) { return random.Between(2, 20); }

// A box of the given proportions, corners in any order, mostly on the layer.
// Callers draw the height before the width: the order the cases of a seed were
// first made in, kept now that no call leaves it to the compiler.
Box AnyBox(SeededRandom& random, std::int64_t width, std::int64_t height)
{
    const std::int64_t left = random.Between(-width / 2 - 20, TextBitmapWidth - width / 2 + 20);
    const std::int64_t top = random.Between(-height / 2 - 20, TextBitmapHeight - height / 2 + 20);
    Box box{left, top, left + width, top + height};
    if (random.Chance(20))
        std::swap(box.X1, box.X2);
    if (random.Chance(20))
        std::swap(box.Y1, box.Y2);
    return box;
}

Box CircleBox(SeededRandom& random)
{
    const std::int64_t size = random.Chance(40) ? random.Between(3, 30) : random.Between(3, 300);
    return AnyBox(random, size, size);
}

Box NarrowBox(SeededRandom& random)
{
    const std::int64_t height = random.Between(3, 400);
    const std::int64_t width = random.Between(3, 16);
    return AnyBox(random, width, height);
}

Box WideBox(SeededRandom& random)
{
    const std::int64_t height = random.Between(3, 16);
    const std::int64_t width = random.Between(3, 700);
    return AnyBox(random, width, height);
}

// Ellipses one or two pixels across, whose every pixel touches the centre.
Box SlimBox(SeededRandom& random)
{
    const std::int64_t across = random.Between(1, 2);
    const std::int64_t along = random.Between(1, 400);
    return random.Chance(50) ? AnyBox(random, across, along) : AnyBox(random, along, across);
}

Box AnyShapeBox(SeededRandom& random)
{
    switch (random.Between(0, 3)) {
    case 0:
        return CircleBox(random);
    case 1:
        return NarrowBox(random);
    case 2:
        return WideBox(random);
    default: {
        const std::int64_t height = random.Between(3, 300);
        const std::int64_t width = random.Between(3, 500);
        return AnyBox(random, width, height);
    }
    }
}

bool SameRadialPoint(const Box& box, std::int64_t b1, std::int64_t b2)
{
    const auto point = [&](std::int64_t bearing) {
        return BearingRadialPoint(static_cast<std::int32_t>(box.X1), static_cast<std::int32_t>(box.Y1),
                                  static_cast<std::int32_t>(box.X2), static_cast<std::int32_t>(box.Y2),
                                  static_cast<float>(bearing));
    };
    return point(b1) == point(b2);
}

std::string Arc(const Box& box, std::int64_t b1, std::int64_t b2)
{
    return Words("ARC", {box.X1, box.Y1, box.X2, box.Y2, b1, b2});
}

// Bearings of every kind: anywhere, on the compass points, close together,
// nearly a whole turn apart, beyond a turn. Never two with the same radial
// point: that draws the whole ellipse, a kind of its own.
std::string PartArc(SeededRandom& random, const Box& box)
{
    for (;;) {
        const std::int64_t start =
            random.Chance(30) ? 45 * random.Between(-8, 8) : random.Between(-720, 720);
        std::int64_t end = 0;
        switch (random.Between(0, 4)) {
        case 0:
            end = start + random.Between(1, 10);
            break;
        case 1: {
            // Named so that the two draws come in one order with every compiler.
            const std::int64_t back = random.Between(1, 3);
            const std::int64_t turns = random.Between(-1, 1);
            end = start - back + 360 * turns;
            break;
        }
        case 2:
            end = 45 * random.Between(-8, 8);
            break;
        default:
            end = random.Between(-720, 720);
            break;
        }
        if (!SameRadialPoint(box, start, end))
            return Arc(box, start, end);
    }
}

CaseLines LineOf(SeededRandom& random, std::int64_t width)
{
    CaseLines c;
    c.push_back(Ink(random, width));
    c.push_back(AnyLine(random));
    return c;
}

CaseLines ThinLines(SeededRandom& random) { return LineOf(random, random.Between(0, 1)); }
CaseLines ThickLines(SeededRandom& random) { return LineOf(random, ThickWidth(random)); }

CaseLines Plots(SeededRandom& random)
{
    CaseLines c;
    c.push_back(Ink(random, random.Between(0, 20)));
    for (int i = random.Between(1, 20); i > 0; --i)
        c.push_back(
            Words("PLOT", {random.Between(-5, TextBitmapWidth + 5), random.Between(-5, TextBitmapHeight + 5)}));
    return c;
}

// Some pixels of several colours to clear, scroll or fill around.
void Scribble(SeededRandom& random, CaseLines& c)
{
    for (int i = random.Between(2, 6); i > 0; --i) {
        c.push_back(Ink(random, 1));
        c.push_back(AnyLine(random));
        c.push_back(AtLayerPixel(random, "PLOT"));
    }
}

Box AnyRectangle(SeededRandom& random)
{
    return {random.Between(-50, TextBitmapWidth + 50), random.Between(-50, TextBitmapHeight + 50),
            random.Between(-50, TextBitmapWidth + 50), random.Between(-50, TextBitmapHeight + 50)};
}

CaseLines Clears(SeededRandom& random)
{
    CaseLines c;
    Scribble(random, c);
    c.push_back("INK 255 255 255 1");
    c.push_back("FILL 0 0");
    const Box r = AnyRectangle(random);
    c.push_back(Words("CLEAR", {r.X1, r.Y1, r.X2, r.Y2}));
    return c;
}

// A rectangle with its corners in order and a shift that stays within it:
// larger shifts and inverted rectangles are this program's own choice.
std::string InsideScroll(SeededRandom& random)
{
    const Box r = AnyRectangle(random);
    const Box ordered{std::min(r.X1, r.X2), std::min(r.Y1, r.Y2), std::max(r.X1, r.X2), std::max(r.Y1, r.Y2)};
    const std::int64_t width = ordered.X2 - ordered.X1 + 1;
    const std::int64_t height = ordered.Y2 - ordered.Y1 + 1;
    return Words("SCROLL", {ordered.X1, ordered.Y1, ordered.X2, ordered.Y2, random.Between(-width, width),
                            random.Between(-height, height)});
}

CaseLines Scrolls(SeededRandom& random)
{
    CaseLines c;
    Scribble(random, c);
    c.push_back(InsideScroll(random));
    return c;
}

// The whole ellipse as two half arcs split at a random bearing.
void HalfArcs(SeededRandom& random, const Box& box, CaseLines& c)
{
    const std::int64_t b = random.Between(0, 359);
    c.push_back(Arc(box, b, b + 180));
    c.push_back(Arc(box, b + 180, b));
}

// Outlines of one-pixel plots, lines and arcs, filled from inside or out.
CaseLines ThinFills(SeededRandom& random)
{
    CaseLines c;
    c.push_back(Ink(random, 1));
    const Point centre{random.Between(20, TextBitmapWidth - 20), random.Between(20, TextBitmapHeight - 20)};
    switch (random.Between(0, 2)) {
    case 0:
        for (int i = 0; i < 40; ++i)
            c.push_back(Words("PLOT", {centre.X + random.Between(-15, 15), centre.Y + random.Between(-15, 15)}));
        break;
    case 1: {
        c.push_back(Words("MOVETO", {centre.X - random.Between(5, 80), centre.Y - random.Between(5, 60)}));
        c.push_back(Words("DRAWTO", {centre.X + random.Between(5, 80), centre.Y - random.Between(-5, 60)}));
        c.push_back(Words("DRAWTO", {centre.X + random.Between(-20, 20), centre.Y + random.Between(5, 60)}));
        c.push_back(Words("DRAWTO", {centre.X - random.Between(5, 80), centre.Y - random.Between(5, 60)}));
        break;
    }
    default: {
        const std::int64_t height = random.Between(3, 200);
        const std::int64_t width = random.Between(3, 200);
        const Box box = AnyBox(random, width, height);
        HalfArcs(random, box, c);
        break;
    }
    }
    c.push_back(Words("FILL", {centre.X + random.Between(-3, 3), centre.Y + random.Between(-3, 3)}));
    return c;
}

CaseLines ThickDots(SeededRandom& random)
{
    CaseLines c;
    c.push_back(Ink(random, ThickWidth(random)));
    const Point at{random.Between(-10, TextBitmapWidth + 10), random.Between(-10, TextBitmapHeight + 10)};
    c.push_back(Line(at, at));
    return c;
}

CaseLines ThickJoins(SeededRandom& random)
{
    CaseLines c;
    c.push_back(Ink(random, ThickWidth(random)));
    Point at{random.Between(0, TextBitmapWidth), random.Between(0, TextBitmapHeight)};
    c.push_back(Words("MOVETO", {at.X, at.Y}));
    for (int i = random.Between(2, 5); i > 0; --i) {
        at = {at.X + random.Between(-120, 120), at.Y + random.Between(-80, 80)};
        c.push_back(Words("DRAWTO", {at.X, at.Y}));
    }
    return c;
}

CaseLines ArcOf(SeededRandom& random, Box (*shape)(SeededRandom&), std::int64_t width)
{
    CaseLines c;
    c.push_back(Ink(random, width));
    c.push_back(PartArc(random, shape(random)));
    return c;
}

CaseLines CircleArcs(SeededRandom& random) { return ArcOf(random, CircleBox, 1); }
CaseLines NarrowArcs(SeededRandom& random) { return ArcOf(random, NarrowBox, 1); }
CaseLines WideArcs(SeededRandom& random) { return ArcOf(random, WideBox, 1); }

CaseLines SlimArcs(SeededRandom& random)
{
    return ArcOf(random, SlimBox, random.Chance(50) ? 1 : ThickWidth(random));
}

CaseLines ThickArcs(SeededRandom& random)
{
    return ArcOf(random, AnyShapeBox, ThickWidth(random));
}

// Equal bearings: the whole ellipse, where the reference can leave a gap.
CaseLines WholeEllipses(SeededRandom& random)
{
    CaseLines c;
    c.push_back(Ink(random, random.Chance(50) ? 1 : ThickWidth(random)));
    const std::int64_t bearing = random.Between(-360, 360);
    // The extra turn is chosen before the box, as these cases always were.
    const std::int64_t end = bearing + (random.Chance(20) ? 360 : 0);
    c.push_back(Arc(AnyShapeBox(random), bearing, end));
    return c;
}

// A closed thick outline, two half arcs or a triangle, filled from its middle.
CaseLines ThickFills(SeededRandom& random)
{
    CaseLines c;
    c.push_back(Ink(random, ThickWidth(random)));
    const Point centre{random.Between(20, TextBitmapWidth - 20), random.Between(20, TextBitmapHeight - 20)};
    if (random.Chance(60)) {
        const std::int64_t width = random.Between(20, 300);
        const std::int64_t height = random.Between(20, 250);
        const Box box{centre.X - width / 2, centre.Y - height / 2, centre.X - width / 2 + width,
                      centre.Y - height / 2 + height};
        HalfArcs(random, box, c);
    } else {
        const Point first{centre.X - random.Between(20, 150), centre.Y - random.Between(20, 100)};
        c.push_back(Words("MOVETO", {first.X, first.Y}));
        c.push_back(Words("DRAWTO", {centre.X + random.Between(20, 150), centre.Y - random.Between(-10, 100)}));
        c.push_back(Words("DRAWTO", {centre.X + random.Between(-30, 30), centre.Y + random.Between(20, 100)}));
        c.push_back(Words("DRAWTO", {first.X, first.Y}));
    }
    c.push_back(Words("FILL", {centre.X, centre.Y}));
    return c;
}

CaseLines Mixtures(SeededRandom& random)
{
    CaseLines c;
    for (int i = random.Between(3, 8); i > 0; --i) {
        switch (random.Between(0, 8)) {
        case 0:
            c.push_back(Ink(random, random.Chance(50) ? 1 : ThickWidth(random)));
            break;
        case 1:
            c.push_back(AnyLine(random));
            break;
        case 2:
            c.push_back(Words("DRAWTO", {random.Between(-50, TextBitmapWidth + 50),
                                         random.Between(-50, TextBitmapHeight + 50)}));
            break;
        case 3:
            c.push_back(AtLayerPixel(random, "PLOT"));
            break;
        case 4:
        case 5:
            c.push_back(PartArc(random, AnyShapeBox(random)));
            break;
        case 6:
            c.push_back(AtLayerPixel(random, "FILL"));
            break;
        case 7: {
            const Box r = AnyRectangle(random);
            c.push_back(Words("CLEAR", {r.X1, r.Y1, r.X2, r.Y2}));
            break;
        }
        default:
            c.push_back(InsideScroll(random));
            break;
        }
    }
    return c;
}

constexpr CaseKind Kinds[] = {
    {"thin lines", ThinLines},
    {"plots", Plots},
    {"fills in thin outlines", ThinFills},
    {"clears", Clears},
    {"scrolls", Scrolls},
    {"thick lines", ThickLines},
    {"zero-length thick lines", ThickDots},
    {"thick polylines", ThickJoins},
    {"arcs of circles", CircleArcs},
    {"arcs of narrow ellipses", NarrowArcs},
    {"arcs of wide ellipses", WideArcs},
    {"thick arcs", ThickArcs},
    {"arcs of ellipses 1 or 2 pixels across", SlimArcs},
    {"fills in thick outlines", ThickFills},
    {"whole ellipses", WholeEllipses},
    {"mixtures", Mixtures},
};

} // namespace

std::span<const CaseKind> CaseKinds()
{
    return Kinds;
}
