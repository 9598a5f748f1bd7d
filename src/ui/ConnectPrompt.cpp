#include "ui/ConnectPrompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ConnectPrompt::ConnectPrompt(const QString& current, QWidget* parent) : QDialog(parent), Edit(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("CONNECT"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("enter <port>:<baud>"), this));
    Edit->setEditable(true);
    Edit->setInsertPolicy(QComboBox::NoInsert);
    Edit->lineEdit()->setMaxLength(MaxAnswerLength);
    Edit->setEditText(current);
    Edit->lineEdit()->selectAll();
    Edit->setMinimumContentsLength(32);
    layout->addWidget(Edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    Edit->setFocus();
}

QString ConnectPrompt::Answer() const
{
    return Edit->currentText();
}
