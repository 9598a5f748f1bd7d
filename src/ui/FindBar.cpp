/*
 * Turns clicks, shortcuts and Enter in the box into calls of one search callback with a direction.
 * The bar does not search: its owner reads the text from Edit, searches, and reports back through
 * ShowOutcome, which writes the note. An event filter on the box acts on Enter when it is pressed
 * and on Esc when it is released.
 */
#include "ui/FindBar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <utility>

namespace {

// The action has to be added to host as well as owned by it, or its shortcut would not fire there.
void AddKey(QWidget* host, Qt::ShortcutContext context, const QKeySequence& key, const std::function<void()>& run)
{
    auto* action = new QAction(host);
    action->setShortcut(key);
    action->setShortcutContext(context);
    QObject::connect(action, &QAction::triggered, host, run);
    host->addAction(action);
}

} // namespace

QToolButton* ToolButton(QWidget* parent, const char* text, const char* tip, bool checkable)
{
    auto* button = new QToolButton(parent);
    button->setText(QString::fromLatin1(text));
    button->setToolTip(QString::fromLatin1(tip));
    button->setCheckable(checkable);
    return button;
}

FindBar::FindBar(QWidget* parent, const QString& tip, Search search) : QWidget(parent), Run(std::move(search))
{
    Edit = new QLineEdit(this);
    Edit->setPlaceholderText(QStringLiteral("find"));
    Edit->setToolTip(tip);
    PreviousButton = ToolButton(this, "<", "Find the match before (Shift+F3)");
    NextButton = ToolButton(this, ">", "Find the next match (F3)");
    Note = new QLabel(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* control : std::initializer_list<QWidget*>{Edit, PreviousButton, NextButton, Note})
        layout->addWidget(control);
    connect(PreviousButton, &QToolButton::clicked, this, [this] { Run(SearchWay::Backward); });
    connect(NextButton, &QToolButton::clicked, this, [this] { Run(SearchWay::Forward); });
    Edit->installEventFilter(this);
}

// The actions belong to host but call into this bar, so the bar must live for as long as they can
// fire.
void FindBar::AddKeysTo(QWidget* host, Qt::ShortcutContext context, const std::function<void()>& open)
{
    AddKey(host, context, QKeySequence(Qt::Key_F3), [this] { Run(SearchWay::Forward); });
    AddKey(host, context, QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { Run(SearchWay::Backward); });
    AddKey(host, context, QKeySequence(Qt::CTRL | Qt::Key_F), open ? open : [this] { Focus(); });
}

void FindBar::Focus()
{
    // Shown first, as a hidden widget cannot hold the focus; the selected text is then replaced by
    // what is typed.
    show();
    Edit->setFocus();
    Edit->selectAll();
}

void FindBar::ShowOutcome(bool found, bool wrapped, SearchWay way)
{
    // A failed search says "not found" even if it also went round the end.
    if (!found)
        Note->setText(QStringLiteral("not found"));
    else if (wrapped)
        Note->setText(way == SearchWay::Forward ? QStringLiteral("found from the start") : QStringLiteral("found from the end"));
    else
        Note->clear();
}

bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (watched != Edit || (!press && event->type() != QEvent::KeyRelease))
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (press) {
        // Other presses go on to the line edit, so typing works as usual.
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return QWidget::eventFilter(watched, event);
        Run(key->modifiers() & Qt::ShiftModifier ? SearchWay::Backward : SearchWay::Forward);
        return true;
    }
    // A held key may send repeated releases; only the real one counts.
    if (key->key() == Qt::Key_Escape && Escape && !key->isAutoRepeat())
        Escape();
    return true;
}
