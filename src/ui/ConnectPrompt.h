#pragma once

#include "terminal/PortChoices.h"

#include <QDialog>

#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;

// The modal "CONNECT" prompt: one edit line holding the last answer, all
// selected, with OK as the default button. When there are ready answers (the
// remembered ones, the ports found), the edit line also drops them down, each
// with what identifies it. Enter accepts exactly the text shown, typed, held
// or picked. A remembered answer picked brings its options (Options) while
// the edit line holds it as picked.
class ConnectPrompt : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxAnswerLength = 255;

    ConnectPrompt(const QString& current, const std::vector<PortChoice>& choices, QWidget* parent);

    QString Answer() const;
    std::optional<AnswerOptions> Options() const;
    QLineEdit* AnswerEdit() const { return Edit; }
    // Null when there is no ready answer.
    QComboBox* Choices() const { return ChoiceBox; }

private:
    std::vector<PortChoice> Offered;
    int Picked = -1;   // the entry the user picked, if any
    QComboBox* ChoiceBox = nullptr;
    QLineEdit* Edit = nullptr;
};
