#pragma once

#include <QDialog>

class QComboBox;

// The modal "CONNECT" prompt: one edit line holding the last answer, all
// selected, with OK as the default button.
class ConnectPrompt : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxAnswerLength = 255;

    ConnectPrompt(const QString& current, QWidget* parent);

    QString Answer() const;
    QComboBox* AnswerBox() const { return Edit; }

private:
    QComboBox* Edit;
};
