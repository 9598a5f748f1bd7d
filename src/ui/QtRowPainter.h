#pragma once

#include "ui/RowPainter.h"

class QPainter;

// Paints the labels of the row that lie in a part of it: the row's own
// colour where no shown label is, each shown label over it in order.
void PaintLabels(QPainter& painter, const StatusLabels& row, const QRegion& area);

// The row painted through Qt's backing store: a change asks for a paint
// event of the changed part, which Qt merges with the others of its turn.
class QtRowPainter final : public RowPainter {
public:
    explicit QtRowPainter(StatusLabels& row) : Row(row) {}

    void Changed(const QRect& area) override;
    void Done() override {}
    void Paint(const QRegion& area) override;

private:
    StatusLabels& Row;
};
