/*
 * The Windows GDI drawing the overlay's commands, to compare the overlay's
 * pixels with. Built with the mingw cross compiler and run under Wine by
 * gdi-compare (docs/graphics.md):
 *
 *     GdiReference.exe COMMANDS PICTURE
 *
 * draws the command file COMMANDS on a 640 x 288 bitmap, the size of the
 * overlay, and writes the picture as raw RGB (3 bytes a pixel, rows from the
 * top) to PICTURE at the end. One command a line, a word and its numbers
 * separated by blanks, commas or semicolons; every number is read as the
 * graphics decoder reads it (a decimal number truncated toward zero, its low
 * 32 bits kept). Each command makes the GDI call named for it:
 *
 *     INK r g b w             the pen colour (the low 8 bits of r, g, b);
 *                             CreatePen(PS_SOLID, w) unless w < 0, which keeps
 *                             the width
 *     LINE x1 y1 x2 y2        MoveToEx to (x1, y1), LineTo (x2, y2)
 *     MOVETO x y              MoveToEx
 *     DRAWTO x y              LineTo
 *     PLOT x y                SetPixel in the pen colour
 *     ARC x1 y1 x2 y2 b1 b2   Arc in the box, counterclockwise from the
 *                             radial point of bearing b2 to that of b1
 *     FILL x y                ExtFloodFill with FLOODFILLBORDER, border and
 *                             brush in the pen colour; the brush black again
 *     CLEAR x1 y1 x2 y2       FillRect with the black brush
 *     SCROLL x1 y1 x2 y2 dx dy  BitBlt of the rectangle's moved part and
 *                             FillRect of the strips it uncovers
 *     RESET                   the state at set-up: all black, a red pen one
 *                             pixel wide at (0, 0)
 *     SAVE path               the picture so far, as at the end
 *
 * so that one Wine process draws many cases. Exit status 0 when done, 1 when a
 * file cannot be read or written, 2 for a line it does not know.
 */

#include <windows.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { Width = 640, Height = 288, MaxArguments = 6, MaxLine = 1024 };

struct Layer {
    HDC Dc;
    const unsigned char* Bits; /* 32 bits a pixel: blue, green, red, unused */
    COLORREF PenColour;
    int PenWidth;
};

static int IsSeparator(char ch)
{
    return (unsigned char)ch <= ' ' || ch == ',' || ch == ';';
}

/* The next token of *rest, cut out in place; NULL when none is left. */
static char* NextToken(char** rest)
{
    char* start = *rest;
    while (*start != '\0' && IsSeparator(*start))
        ++start;
    if (*start == '\0')
        return NULL;
    char* end = start;
    while (*end != '\0' && !IsSeparator(*end))
        ++end;
    *rest = *end == '\0' ? end : end + 1;
    *end = '\0';
    return start;
}

/* A decimal number, truncated toward zero, its low 32 bits as a signed value. */
static int ReadNumber(const char* token, int* value)
{
    if (token[strspn(token, "0123456789+-.eE")] != '\0')
        return 0;
    char* end = NULL;
    const double number = strtod(token, &end);
    if (end == token || *end != '\0' || !(number >= -9223372036854775808.0 && number < 9223372036854775808.0))
        return 0;
    *value = (int)(unsigned int)(unsigned long long)(long long)number;
    return 1;
}

static void SelectPen(struct Layer* layer)
{
    const HPEN pen = CreatePen(PS_SOLID, layer->PenWidth, layer->PenColour);
    DeleteObject(SelectObject(layer->Dc, pen));
}

/* Left <= x < right and top <= y < bottom: none when the rectangle is
   inverted, which FillRect would turn round. */
static void FillBlack(struct Layer* layer, long long left, long long top, long long right, long long bottom)
{
    if (right <= left || bottom <= top)
        return;
    const RECT rect = {(LONG)left, (LONG)top, (LONG)right, (LONG)bottom};
    FillRect(layer->Dc, &rect, (HBRUSH)GetStockObject(BLACK_BRUSH));
}

static void Reset(struct Layer* layer)
{
    FillBlack(layer, 0, 0, Width, Height);
    SelectObject(layer->Dc, GetStockObject(BLACK_BRUSH));
    layer->PenColour = RGB(255, 0, 0);
    layer->PenWidth = 1;
    SelectPen(layer);
    MoveToEx(layer->Dc, 0, 0, NULL);
}

/* The radial point of a compass bearing: the box's centre (the sum halved
   toward zero) plus trunc(1000 cos r) and trunc(1000 sin r), with r worked out
   in extended precision and rounded to single precision. */
static POINT RadialPoint(const int* box, int bearing)
{
    const long double pi = 3.141592653589793238462643383279502884L;
    const float angle = (float)((long double)(float)bearing * pi / 180 - pi / 2);
    const long long centreX = ((long long)box[0] + box[2]) / 2;
    const long long centreY = ((long long)box[1] + box[3]) / 2;
    const POINT point = {(LONG)(centreX + (long long)(1000 * cosl(angle))),
                         (LONG)(centreY + (long long)(1000 * sinl(angle)))};
    return point;
}

/* One axis of a scroll of [begin, end) by shift: where the moved part comes
   from and goes to, its length, and the strip it uncovers. */
struct ScrollAxis {
    long long Source, Destination, Length, StripBegin, StripEnd;
};

static struct ScrollAxis AxisOf(long long begin, long long end, long long shift)
{
    struct ScrollAxis axis;
    if (shift < 0) {
        axis.Source = begin - shift;
        axis.Destination = begin;
        axis.StripBegin = end + shift;
        axis.StripEnd = end;
    } else {
        axis.Source = begin;
        axis.Destination = begin + shift;
        axis.StripBegin = begin;
        axis.StripEnd = begin + shift;
    }
    axis.Length = end - begin - (shift < 0 ? -shift : shift);
    return axis;
}

static void Scroll(struct Layer* layer, const int* a)
{
    const int dx = a[4];
    const int dy = a[5];
    if (dx == 0 && dy == 0)
        return;
    const long long right = (long long)a[2] + 1;
    const long long bottom = (long long)a[3] + 1;
    const struct ScrollAxis columns = AxisOf(a[0], right, dx);
    const struct ScrollAxis rows = AxisOf(a[1], bottom, dy);
    if (columns.Length > 0 && rows.Length > 0)
        BitBlt(layer->Dc, (int)columns.Destination, (int)rows.Destination, (int)columns.Length, (int)rows.Length,
               layer->Dc, (int)columns.Source, (int)rows.Source, SRCCOPY);
    if (dx != 0)
        FillBlack(layer, columns.StripBegin, a[1], columns.StripEnd, bottom);
    if (dy != 0)
        FillBlack(layer, a[0], rows.StripBegin, right, rows.StripEnd);
}

static void Fill(struct Layer* layer, int x, int y)
{
    const HBRUSH brush = CreateSolidBrush(layer->PenColour);
    SelectObject(layer->Dc, brush);
    ExtFloodFill(layer->Dc, x, y, layer->PenColour, FLOODFILLBORDER);
    SelectObject(layer->Dc, GetStockObject(BLACK_BRUSH));
    DeleteObject(brush);
}

static int Save(const struct Layer* layer, const char* path)
{
    FILE* file = fopen(path, "wb");
    if (file == NULL)
        return 0;
    GdiFlush();
    unsigned char row[3 * Width];
    int written = 1;
    for (int y = 0; y < Height && written; ++y) {
        const unsigned char* pixel = layer->Bits + 4 * Width * y;
        for (int x = 0; x < Width; ++x, pixel += 4) {
            row[3 * x] = pixel[2];
            row[3 * x + 1] = pixel[1];
            row[3 * x + 2] = pixel[0];
        }
        written = fwrite(row, sizeof row, 1, file) == 1;
    }
    return fclose(file) == 0 && written;
}

static void Ink(struct Layer* layer, const int* a)
{
    layer->PenColour = RGB(a[0] & 255, a[1] & 255, a[2] & 255);
    if (a[3] >= 0)
        layer->PenWidth = a[3];
    SelectPen(layer);
}

static void Line(struct Layer* layer, const int* a)
{
    MoveToEx(layer->Dc, a[0], a[1], NULL);
    LineTo(layer->Dc, a[2], a[3]);
}

static void MoveTo(struct Layer* layer, const int* a)
{
    MoveToEx(layer->Dc, a[0], a[1], NULL);
}

static void DrawTo(struct Layer* layer, const int* a)
{
    LineTo(layer->Dc, a[0], a[1]);
}

static void Plot(struct Layer* layer, const int* a)
{
    SetPixel(layer->Dc, a[0], a[1], layer->PenColour);
}

/* Counterclockwise from the end bearing's point is clockwise on the screen
   from the start bearing to the end bearing. */
static void DrawArc(struct Layer* layer, const int* a)
{
    const POINT first = RadialPoint(a, a[5]);
    const POINT second = RadialPoint(a, a[4]);
    Arc(layer->Dc, a[0], a[1], a[2], a[3], first.x, first.y, second.x, second.y);
}

static void FillAt(struct Layer* layer, const int* a)
{
    Fill(layer, a[0], a[1]);
}

static void Clear(struct Layer* layer, const int* a)
{
    FillBlack(layer, a[0], a[1], a[2], a[3]);
}

static void ResetLayer(struct Layer* layer, const int* a)
{
    (void)a;
    Reset(layer);
}

struct CommandForm {
    const char* Name;
    int ArgumentCount;
    void (*Run)(struct Layer* layer, const int* arguments);
};

static const struct CommandForm Commands[] = {
    {"INK", 4, Ink},     {"LINE", 4, Line},   {"MOVETO", 2, MoveTo}, {"DRAWTO", 2, DrawTo},
    {"PLOT", 2, Plot},   {"ARC", 6, DrawArc}, {"FILL", 2, FillAt},   {"CLEAR", 4, Clear},
    {"SCROLL", 6, Scroll}, {"RESET", 0, ResetLayer},
};

/* 1 when done, 0 for a line it does not know, -1 when SAVE fails. */
static int RunLine(struct Layer* layer, char* line)
{
    char* rest = line;
    const char* word = NextToken(&rest);
    if (word == NULL)
        return 1;
    if (_stricmp(word, "SAVE") == 0) {
        while (*rest != '\0' && IsSeparator(*rest))
            ++rest;
        rest[strcspn(rest, "\r\n")] = '\0';
        return Save(layer, rest) ? 1 : -1;
    }
    for (size_t i = 0; i < sizeof Commands / sizeof Commands[0]; ++i) {
        if (_stricmp(word, Commands[i].Name) != 0)
            continue;
        int arguments[MaxArguments] = {0};
        for (int k = 0; k < Commands[i].ArgumentCount; ++k) {
            const char* token = NextToken(&rest);
            if (token == NULL || !ReadNumber(token, &arguments[k]))
                return 0;
        }
        if (NextToken(&rest) != NULL)
            return 0;
        Commands[i].Run(layer, arguments);
        return 1;
    }
    return 0;
}

static int OpenLayer(struct Layer* layer)
{
    BITMAPINFO info;
    memset(&info, 0, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = Width;
    info.bmiHeader.biHeight = -Height; /* rows from the top */
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = NULL;
    layer->Dc = CreateCompatibleDC(NULL);
    const HBITMAP bitmap = CreateDIBSection(layer->Dc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    if (layer->Dc == NULL || bitmap == NULL)
        return 0;
    SelectObject(layer->Dc, bitmap);
    SetArcDirection(layer->Dc, AD_COUNTERCLOCKWISE);
    layer->Bits = bits;
    Reset(layer);
    return 1;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: GdiReference COMMANDS PICTURE\n");
        return 2;
    }
    FILE* commands = fopen(argv[1], "r");
    if (commands == NULL) {
        fprintf(stderr, "GdiReference: cannot read %s\n", argv[1]);
        return 1;
    }
    struct Layer layer;
    if (!OpenLayer(&layer)) {
        fprintf(stderr, "GdiReference: no bitmap\n");
        return 1;
    }
    char line[MaxLine];
    for (int number = 1; fgets(line, sizeof line, commands) != NULL; ++number) {
        const int done = RunLine(&layer, line);
        if (done <= 0) {
            fprintf(stderr, done < 0 ? "GdiReference: line %d: cannot write the picture\n"
                                     : "GdiReference: line %d: not a command\n",
                    number);
            return done < 0 ? 1 : 2;
        }
    }
    fclose(commands);
    if (!Save(&layer, argv[2])) {
        fprintf(stderr, "GdiReference: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
