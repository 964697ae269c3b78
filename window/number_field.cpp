#include "number_field.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

NumberField::NumberField(QWidget *parent) : QLineEdit(parent)
{
    setValidator(&limit_);
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString &text) { limit_.setPrevious(text); });
}

void NumberField::setFullText(const QString &text)
{
    unlimited([&] { setText(text); });
}

// Undo and redo bring back a text the field held, as it was.
void NumberField::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        unlimited([&] { QLineEdit::keyPressEvent(event); });
    else
        QLineEdit::keyPressEvent(event);
}

// The standard menu, with its undo and redo restoring as the keys do. Qt
// 6.4 tells its menu's actions apart by their texts only: the entry's name,
// then a tab and its keys.
void NumberField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    const auto restoreWith = [&](const QString &entry, void (QLineEdit::*restore)()) {
        for (QAction *action : menu->actions())
            if (action->text().section('\t', 0, 0) == entry) {
                disconnect(action, &QAction::triggered, this, nullptr);
                connect(action, &QAction::triggered, this,
                        [this, restore] { unlimited([&] { (this->*restore)(); }); });
            }
    };
    restoreWith(QLineEdit::tr("&Undo"), &QLineEdit::undo);
    restoreWith(QLineEdit::tr("&Redo"), &QLineEdit::redo);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

template <typename Edit> void NumberField::unlimited(Edit edit)
{
    limit_.setBypassed(true);
    edit();
    limit_.setBypassed(false);
}

namespace {

// How many characters at its end a text kept through an edit; those at its
// start are not counted twice.
qsizetype KeptAtEnd(const QString &before, const QString &after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start])
        ++start;
    qsizetype end = 0;
    while (end < shorter - start &&
           before.at(before.size() - 1 - end) == after.at(after.size() - 1 - end))
        ++end;
    return end;
}

} // namespace

// What the edit inserted ends where the kept end of the text begins. A typed
// or pasted text ends at the cursor, which settles where a repeated character
// leaves the comparison open. The cut is never longer than the insertion.
QValidator::State NumberField::TypingLimit::validate(QString &input, int &position) const
{
    const qsizetype allowed = std::max<qsizetype>(limit_, previous_.size());
    if (bypassed_ || input.size() <= allowed)
        return Acceptable;
    const qsizetype keptEnd = std::min(KeptAtEnd(previous_, input), input.size() - position);
    const qsizetype cut = input.size() - allowed;
    const qsizetype cutFrom = input.size() - keptEnd - cut;
    input.remove(cutFrom, cut);
    if (position > cutFrom)
        position = static_cast<int>(std::max(cutFrom, position - cut));
    return Acceptable;
}
