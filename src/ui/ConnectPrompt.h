#pragma once

#include "terminal/PortChoices.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLineEdit;

// The modal "CONNECT" prompt: one edit line holding the last answer, all
// selected, with OK as the default button. When ports were found, the edit
// line also drops down a ready answer for each, with what identifies it.
// Enter accepts exactly the text shown, typed, held or picked.
class ConnectPrompt : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxAnswerLength = 255;

    ConnectPrompt(const QString& current, const std::vector<PortChoice>& choices, QWidget* parent);

    QString Answer() const;
    QLineEdit* AnswerEdit() const { return Edit; }
    // Null when no port was found.
    QComboBox* Choices() const { return ChoiceBox; }

private:
    QComboBox* ChoiceBox = nullptr;
    QLineEdit* Edit = nullptr;
};
