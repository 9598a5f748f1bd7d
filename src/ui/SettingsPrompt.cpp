/*
 * Fills the dialog from the given choice and checks the answer again whenever its text changes.
 * Check is the single gate: it keeps the fault line current and decides in accept whether the
 * dialog may close. Answers cross between Qt strings and bytes by QFile's file name encoding both
 * ways, and the bytes Check tests are made just as those Choice returns.
 */
#include "ui/SettingsPrompt.h"

#include "terminal/ConnectAnswer.h"
#include "ui/PromptParts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace {

constexpr std::array EnterNames{std::pair{EnterSends::Cr, "CR"}, std::pair{EnterSends::Lf, "LF"},
                                std::pair{EnterSends::CrLf, "CR LF"}};

std::string AnswerBytes(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

} // namespace

SettingsPrompt::SettingsPrompt(const LineChoice& current, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("line settings"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("PORT:BAUD[:FRAME][:FLOW], as CONNECT takes it; a changed baud,\n"
                                                "frame or flow control is set without closing the line where the port can"),
                                 this));
    auto* form = new QFormLayout;
    Edit = new QLineEdit(QFile::decodeName(QByteArray::fromStdString(current.Answer)), this);
    Edit->setMinimumWidth(320);
    Edit->selectAll();
    form->addRow(QStringLiteral("line"), Edit);
    Enter = new QComboBox(this);
    for (const auto& [enter, name] : EnterNames) {
        // The enum's value goes along as item data, so Choice reads it back without depending on
        // the items' order or wording.
        Enter->addItem(QString::fromLatin1(name), static_cast<int>(enter));
        if (enter == current.Enter)
            Enter->setCurrentIndex(Enter->count() - 1);
    }
    form->addRow(QStringLiteral("Enter sends"), Enter);
    layout->addLayout(form);
    // Made before the first Check, which writes to it.
    Fault = PromptParts::FaultLine(this);
    layout->addWidget(Fault);
    layout->addWidget(PromptParts::Buttons(this, QStringLiteral("Apply")));
    connect(Edit, &QLineEdit::textChanged, this, [this] { Check(); });
    // Edit got its text before the signal was connected, so the opening answer needs a check of
    // its own.
    Check();
    Edit->setFocus();
}

LineChoice SettingsPrompt::Choice() const
{
    return {AnswerBytes(Edit->text()), static_cast<EnterSends>(Enter->currentData().toInt())};
}

bool SettingsPrompt::Check()
{
    const std::optional<ConnectAnswerFault> fault = FindConnectAnswerFault(AnswerBytes(Edit->text()));
    Fault->setText(fault ? QFile::decodeName(QByteArray::fromStdString(fault->Words)) : QString());
    return !fault;
}

void SettingsPrompt::accept()
{
    if (Check())
        QDialog::accept();
}
