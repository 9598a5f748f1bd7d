#include "ui/ConnectPrompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Answers in the first column, which goes into the edit line; details beside them.
QStandardItemModel* ChoiceModel(const std::vector<PortChoice>& choices, QObject* parent)
{
    auto* model = new QStandardItemModel(0, 2, parent);
    for (const PortChoice& choice : choices) {
        auto* answer = new QStandardItem(QString::fromStdString(choice.Answer));
        auto* details = new QStandardItem(QString::fromStdString(choice.Details));
        answer->setEditable(false);
        details->setEditable(false);
        model->appendRow({answer, details});
    }
    return model;
}

QComboBox* ChoiceBoxFor(const std::vector<PortChoice>& choices, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setModel(ChoiceModel(choices, box));
    auto* view = new QTreeView(box);
    view->setHeaderHidden(true);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setAllColumnsShowFocus(true);
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    box->setView(view);
    box->setMinimumContentsLength(40);
    // The list drops down as wide as the box unless told: wide enough for
    // the longest entry, so that a remembered answer's options are read whole.
    const QFontMetrics metrics(view->font());
    int widest = 0;
    for (const PortChoice& choice : choices)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(choice.Answer)) +
                                      metrics.horizontalAdvance(QString::fromStdString(choice.Details)));
    view->setMinimumWidth(widest + 6 * metrics.averageCharWidth());
    // The completer an editable box comes with completes typing to an entry,
    // ignoring case, and on Enter puts an entry in place of a held answer
    // that is none of them: Enter must take the text shown, as it is.
    box->setCompleter(nullptr);
    return box;
}

} // namespace

ConnectPrompt::ConnectPrompt(const QString& current, const std::vector<PortChoice>& choices, QWidget* parent)
    : QDialog(parent), Offered(choices)
{
    setWindowTitle(QStringLiteral("CONNECT"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("enter <port>:<baud>"), this));
    if (choices.empty()) {
        Edit = new QLineEdit(this);
        layout->addWidget(Edit);
    } else {
        ChoiceBox = ChoiceBoxFor(choices, this);
        Edit = ChoiceBox->lineEdit();
        layout->addWidget(ChoiceBox);
        // Only from here: the box makes its first entry current as it fills,
        // which is no pick of the user's. activated tells a pick of the entry
        // that is current already.
        const auto pick = [this](int row) { Picked = row; };
        connect(ChoiceBox, &QComboBox::currentIndexChanged, this, pick);
        connect(ChoiceBox, &QComboBox::activated, this, pick);
    }
    Edit->setMaxLength(MaxAnswerLength);
    Edit->setText(current);
    Edit->selectAll();
    Edit->setMinimumWidth(240);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    Edit->setFocus();
}

QString ConnectPrompt::Answer() const
{
    return Edit->text();
}

std::optional<AnswerOptions> ConnectPrompt::Options() const
{
    if (Picked < 0 || static_cast<std::size_t>(Picked) >= Offered.size())
        return std::nullopt;
    const PortChoice& picked = Offered[static_cast<std::size_t>(Picked)];
    // Edited after the pick, it is the user's own answer.
    if (Answer() != QString::fromStdString(picked.Answer))
        return std::nullopt;
    return picked.Options;
}
