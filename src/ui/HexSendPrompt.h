#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// The hex send's prompt (Alt+X): one edit line of bytes written as hex, C
// escapes and quoted text (ReadHexSend), holding the last text sent, all
// selected. What is wrong with the text shows beneath it as it is typed,
// with the position of the fault; OK with a fault moves the cursor there
// and keeps the prompt open.
class HexSendPrompt : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxTextLength = 4096;

    HexSendPrompt(const QString& current, QWidget* parent);

    QString Text() const;
    QLineEdit* TextEdit() const { return Edit; }
    QLabel* FaultLabel() const { return Fault; }

    void accept() override;

private:
    // Shows what is wrong, if anything, and true when nothing is; the
    // cursor goes to the fault when asked.
    bool Check(bool showPlace);

    QLineEdit* Edit;
    QLabel* Fault;
};
