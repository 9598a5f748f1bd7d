/*
 * Builds pieces for small dialogs; the prompt is the parent of each piece and deletes it, while
 * the caller places it in a layout.
 */
#include "ui/PromptParts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

QLabel* PromptParts::FaultLine(QDialog* prompt)
{
    // Starts without text, so nothing shows until the prompt sets some.
    auto* fault = new QLabel(prompt);
    fault->setStyleSheet(QStringLiteral("color: #c00000;"));
    return fault;
}

QDialogButtonBox* PromptParts::Buttons(QDialog* prompt, const QString& okText)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, prompt);
    buttons->button(QDialogButtonBox::Ok)->setText(okText);
    // Enter in the prompt then presses this button.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, prompt, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, prompt, &QDialog::reject);
    return buttons;
}
