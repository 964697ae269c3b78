#include "number_field.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <type_traits>

NumberField::NumberField(QWidget *parent) : QLineEdit(parent)
{
    setValidator(&limit_);
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString &text) { limit_.setPrevious(text); });
}

template <typename Edit> void NumberField::unlimited(Edit edit)
{
    limit_.setBypassed(true);
    edit();
    limit_.setBypassed(false);
}

// The field has taken back an edit the limit refused; the part of it that
// fits is inserted as an edit of its own, which undo takes back in turn.
template <typename Edit> auto NumberField::limited(Edit edit)
{
    const bool outermost = !std::exchange(editing_, true);
    const auto applyFitting = [&] {
        if (!outermost)
            return;
        editing_ = false;
        if (const auto fitting = std::exchange(fitting_, std::nullopt)) {
            if (fitting->replaced > 0)
                setSelection(fitting->start, fitting->replaced);
            else
                setCursorPosition(fitting->start);
            insert(fitting->text);
        }
    };
    if constexpr (std::is_void_v<decltype(edit())>) {
        edit();
        applyFitting();
    } else {
        auto result = edit();
        applyFitting();
        return result;
    }
}

void NumberField::setFullText(const QString &text)
{
    unlimited([&] { setText(text); });
}

// Every way a user edits the field arrives as an event: keys, the input
// method, a middle-button paste, a drop.
bool NumberField::event(QEvent *event)
{
    return limited([&] { return QLineEdit::event(event); });
}

// Undo and redo bring back a text the field held, as it was.
void NumberField::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        unlimited([&] { QLineEdit::keyPressEvent(event); });
    else
        QLineEdit::keyPressEvent(event);
}

// The standard menu, with its undo and redo restoring as the keys do and
// its paste cut as the keys cut it. Qt 6.4 tells its menu's actions apart
// by their texts only: the entry's name, then a tab and its keys.
void NumberField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    const auto rewire = [&](const QString &entry, auto run) {
        for (QAction *action : menu->actions())
            if (action->text().section('\t', 0, 0) == entry) {
                disconnect(action, &QAction::triggered, this, nullptr);
                connect(action, &QAction::triggered, this, run);
            }
    };
    rewire(QLineEdit::tr("&Undo"), [this] { unlimited([this] { undo(); }); });
    rewire(QLineEdit::tr("&Redo"), [this] { unlimited([this] { redo(); }); });
    rewire(QLineEdit::tr("&Paste"), [this] { limited([this] { paste(); }); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

namespace {

qsizetype KeptAtStart(const QString &before, const QString &after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start])
        ++start;
    return start;
}

// How many characters at its end a text kept through an edit; those at its
// start are not counted twice.
qsizetype KeptAtEnd(const QString &before, const QString &after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    const qsizetype start = KeptAtStart(before, after);
    qsizetype end = 0;
    while (end < shorter - start &&
           before.at(before.size() - 1 - end) == after.at(after.size() - 1 - end))
        ++end;
    return end;
}

} // namespace

// What the edit inserted ends where the kept end of the text begins. A typed
// or pasted text ends at the cursor, which settles where a repeated character
// leaves the comparison open. An edit that grows the text beyond the limit,
// or a longer text at all, is refused; what of its insertion fits is kept.
QValidator::State NumberField::TypingLimit::validate(QString &input, int &position) const
{
    const qsizetype allowed = std::max<qsizetype>(limit_, previous_.size());
    if (bypassed_ || input.size() <= allowed)
        return Acceptable;
    const qsizetype keptEnd = std::min(KeptAtEnd(previous_, input), input.size() - position);
    const qsizetype start = std::min(
        {KeptAtStart(previous_, input), input.size() - keptEnd, previous_.size() - keptEnd});
    const qsizetype replaced = previous_.size() - keptEnd - start;
    const QString inserted = input.mid(start, input.size() - keptEnd - start);
    const qsizetype fits = allowed - start - keptEnd;
    fitting_.reset();
    if (fits > 0)
        fitting_ =
            Insertion{static_cast<int>(start), static_cast<int>(replaced), inserted.left(fits)};
    return Invalid;
}
