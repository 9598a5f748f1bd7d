#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;
class QLabel;

// The parts the small prompts share.
namespace PromptParts {

// The line beneath a prompt's edit that says, in red, what is wrong with it.
QLabel* FaultLine(QDialog* prompt);

// OK, named okText and the default, and Cancel: they accept and reject prompt.
QDialogButtonBox* Buttons(QDialog* prompt, const QString& okText);

} // namespace PromptParts
