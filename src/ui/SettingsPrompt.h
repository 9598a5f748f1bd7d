#pragma once

#include "terminal/LineChoice.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

// The settings' prompt (Alt+S): the connect answer the open line runs at,
// every field given, to edit, and what Enter sends. What is wrong with the
// answer shows beneath it as it is typed, by the connect prompt's rule; OK
// with a fault keeps the prompt open, so nothing touches the line.
class SettingsPrompt : public QDialog {
    Q_OBJECT
public:
    SettingsPrompt(const LineChoice& current, QWidget* parent);

    // Answers are bytes in the local 8-bit encoding, as file names are.
    LineChoice Choice() const;
    QLineEdit* AnswerEdit() const { return Edit; }
    QComboBox* EnterChoice() const { return Enter; }
    QLabel* FaultLabel() const { return Fault; }

    void accept() override;

private:
    // Shows what is wrong, if anything, and true when nothing is.
    bool Check();

    QLineEdit* Edit;
    QComboBox* Enter;
    QLabel* Fault;
};
