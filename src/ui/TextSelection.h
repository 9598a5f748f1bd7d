#pragma once

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QString>

#include <functional>

// How the program's text views select and copy: a left press puts both ends
// at the place under it (Shift keeps the anchor), a drag moves the caret,
// scrolling a row a move past the top or bottom edge, and the release offers
// what is selected as the X11 primary selection. Place is the view's own.
template <typename Place>
struct TextSelection {
    Place Anchor{};
    Place Caret{};
    bool Dragging = false;

    bool Any() const { return Anchor != Caret; }
    void Select(Place from, Place to)
    {
        Anchor = from;
        Caret = to;
    }

    // Each says whether the view has to repaint; placeAt(point) is the place
    // nearest to a point of the viewport.
    template <typename PlaceAt>
    bool Press(const QMouseEvent& event, PlaceAt placeAt)
    {
        // Other buttons are taken too: presses on a text view stay there.
        if (event.button() != Qt::LeftButton)
            return false;
        const Place place = placeAt(event.position().toPoint());
        if (!(event.modifiers() & Qt::ShiftModifier))
            Anchor = place;
        Caret = place;
        Dragging = true;
        return true;
    }
    template <typename PlaceAt>
    bool Drag(const QMouseEvent& event, QAbstractScrollArea& view, PlaceAt placeAt)
    {
        if (!Dragging)
            return false;
        const QPoint point = event.position().toPoint();
        if (point.y() < 0)
            view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else if (point.y() >= view.viewport()->height())
            view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        Caret = placeAt(point);
        return true;
    }
    // Whether a drag ended: the view offers its selection then.
    bool Release(const QMouseEvent& event)
    {
        if (event.button() != Qt::LeftButton || !Dragging)
            return false;
        Dragging = false;
        return true;
    }
};

// The selection as the X11 primary selection, where the desktop has one; nothing when empty.
void OfferPrimarySelection(const QString& selected);

// A text view's right-click menu: Copy, enabled when something is selected, and Select All.
void ShowCopyMenu(QWidget& view, const QPoint& at, bool canCopy, const std::function<void()>& copy,
                  const std::function<void()>& selectAll);
