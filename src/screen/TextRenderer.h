#pragma once

#include "screen/PixelBitmap.h"
#include "screen/TextScreen.h"

// Draws the glyph of a screen byte, CellWidth x CellHeight pixels from
// topLeft down, stride pixels apart: ink where it shows, paper around it.
void RenderGlyph(std::uint8_t byte, Pixel ink, Pixel paper, Pixel* topLeft, int stride);

// Draws one row of ScreenColumns cells into the CellHeight pixel rows from
// rowTop down, stride pixels apart: the glyphs in their colours and styles.
// Any row of cells will do, the screen's or one from the history.
void RenderCellRow(const CellRow& cells, Pixel* rowTop, int stride);
// The same for the columns first to end - 1 (counted from 0) alone.
void RenderCells(const CellRow& cells, int first, int end, Pixel* rowTop, int stride);

// Draws the rows of the screen that changed since the last call into the
// 640 x 288 text bitmap and returns whether any row was drawn. The result is
// the same as drawing every cell.
bool RenderTextScreen(TextScreen& screen, PixelBitmap& bitmap);
