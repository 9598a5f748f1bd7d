/*
 * Helpers for text views, which keep no state here: the caller passes the selected text or the
 * actions to run.
 */
#include "ui/TextSelection.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>

void OfferPrimarySelection(const QString& selected)
{
    QClipboard* clipboard = QApplication::clipboard();
    // An empty selection leaves the earlier primary selection in place.
    if (!selected.isEmpty() && clipboard->supportsSelection())
        clipboard->setText(selected, QClipboard::Selection);
}

void ShowCopyMenu(QWidget& view, const QPoint& at, bool canCopy, const std::function<void()>& copy,
                  const std::function<void()>& selectAll)
{
    QMenu menu(&view);
    QAction* copying = menu.addAction(QObject::tr("&Copy"));
    copying->setShortcut(QKeySequence::Copy);
    copying->setEnabled(canCopy);
    QObject::connect(copying, &QAction::triggered, &view, copy);
    menu.addSeparator();
    QAction* all = menu.addAction(QObject::tr("Select All"));
    all->setShortcut(QKeySequence::SelectAll);
    QObject::connect(all, &QAction::triggered, &view, selectAll);
    // exec returns once the menu has closed, so the menu can live on the stack.
    menu.exec(at);
}
