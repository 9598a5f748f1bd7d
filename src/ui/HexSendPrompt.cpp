/*
 * Checks the text anew at each change and shows the first fault the reader reports. Accepting runs
 * the same check once more and closes the dialog only when there is no fault. The caller gets the
 * text itself, not the bytes read from it.
 */
#include "ui/HexSendPrompt.h"

#include "terminal/ByteNotation.h"

#include "ui/PromptParts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The edit line's place (UTF-16) of the character a fault counts from 1.
int PlaceOfCharacter(const QString& text, std::size_t character)
{
    // A character beyond U+FFFF takes two places in the string. With one such character followed
    // by x, a fault at character 2 is at place 2, while character 1 is always at place 0. A count
    // past the end stops at the text's size.
    int place = 0;
    for (std::size_t counted = 1; counted < character && place < text.size(); ++counted)
        place += text.at(place).isHighSurrogate() && place + 1 < text.size() ? 2 : 1;
    return place;
}

} // namespace

HexSendPrompt::HexSendPrompt(const QString& current, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("send hex"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("bytes to send: hex, C escapes or quoted text, as in\n"
                                                "01 02 ff    \\x1b[2J    \"AT\\r\"    \\r\\n"),
                                 this));
    Edit = new QLineEdit(this);
    // Set before the text, so that a longer one is cut to fit.
    Edit->setMaxLength(MaxTextLength);
    Edit->setText(current);
    Edit->selectAll();
    Edit->setMinimumWidth(320);
    layout->addWidget(Edit);
    Fault = PromptParts::FaultLine(this);
    layout->addWidget(Fault);
    layout->addWidget(PromptParts::Buttons(this, QStringLiteral("Send")));
    connect(Edit, &QLineEdit::textChanged, this, [this] { Check(false); });
    // The first text was set before the signal was connected, so it is checked by hand.
    Check(false);
    Edit->setFocus();
}

QString HexSendPrompt::Text() const
{
    return Edit->text();
}

bool HexSendPrompt::Check(bool showPlace)
{
    // The fault's place does not depend on how characters go out.
    const NotationBytes read = ReadHexSend(Edit->text().toStdString(), false);
    Fault->setText(read.Fault ? QString::fromStdString(FaultText(*read.Fault)) : QString());
    // The cursor stays put during typing and moves only on OK.
    if (read.Fault && showPlace) {
        Edit->setFocus();
        Edit->setCursorPosition(PlaceOfCharacter(Edit->text(), read.Fault->Position));
    }
    return !read.Fault;
}

void HexSendPrompt::accept()
{
    if (Check(true))
        QDialog::accept();
}
