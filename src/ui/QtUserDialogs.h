#pragma once

#include "serial/PortEnumerator.h"
#include "ui/UserDialogs.h"

#include <QPointer>
#include <QWidget>

// The real dialogs: the connect prompt, the file dialogs and the clipboard.
class QtUserDialogs : public UserDialogs {
public:
    QtUserDialogs(QWidget* parent, PortEnumerator& ports) : Parent(parent), Ports(ports) {}
    void SetParent(QWidget* parent) { Parent = parent; }

    std::optional<std::string> AskPortSpec(const std::string& current) override;
    std::optional<std::string> AskLogFile() override;
    std::optional<std::string> AskTextFile() override;
    std::optional<std::string> ClipboardText() override;

private:
    QPointer<QWidget> Parent;
    PortEnumerator& Ports;
};

// Text for the wire: characters U+0000..U+00FF become their byte, any other
// character becomes "?".
std::string ToScreenBytes(const QString& text);
