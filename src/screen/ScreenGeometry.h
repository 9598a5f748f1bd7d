#pragma once

// The character grid and the pixel size of its cells. Cells are counted from 1
// at the top left; column 81 is the pending-wrap column.
constexpr int ScreenColumns = 80;
constexpr int ScreenRows = 24;
constexpr int PendingWrapColumn = ScreenColumns + 1;
constexpr int CellCount = ScreenColumns * ScreenRows;

constexpr int CellWidth = 8;
constexpr int CellHeight = 12;

constexpr int TextBitmapWidth = ScreenColumns * CellWidth;
constexpr int TextBitmapHeight = ScreenRows * CellHeight;
