#include "abacus_announcer.h"

#include "abacus_accessible.h"
#include "abacus_board.h"

#include <QAccessible>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

void Tell(QAccessibleEvent &&event)
{
    QAccessible::updateAccessibility(&event);
}

} // namespace

void AbacusAnnouncer::announce(const AbacusBoard &board)
{
    if (!QAccessible::isActive())
        return;
    const QString name = AbacusName(*surface_.window());
    if (name != name_) {
        name_ = name;
        Tell(QAccessibleEvent(&surface_, QAccessible::NameChanged));
    }
    const QString row = AbacusValue();
    if (row != row_) {
        Tell(QAccessibleTextUpdateEvent(&surface_, 0, row_, row));
        Tell(QAccessibleValueChangeEvent(&surface_, AbacusNumber()));
        row_ = row;
    }
    announceRods(board);
    announceFocus(board);
}

void AbacusAnnouncer::announceRods(const AbacusBoard &board)
{
    for (int rod = 1; rod <= RodCount; ++rod) {
        QObject *object = AccessibleRodObject(&surface_, rod);
        const std::int64_t worth = RodWorth(Kind, rod);
        if (object && worth != worths_[rod])
            Tell(QAccessibleValueChangeEvent(object, static_cast<double>(worth)));
        worths_[rod] = worth;
        const bool wrong = board.markedWrong(rod);
        if (object && wrong != wrong_[rod])
            Tell(QAccessibleEvent(object, QAccessible::NameChanged));
        wrong_[rod] = wrong;
    }
}

// Qt tells of the abacus taking the keyboard only once it has told the
// abacus itself: the focus of its rod is told after that, from the event
// loop.
void AbacusAnnouncer::announceFocus(const AbacusBoard &board)
{
    const std::optional<int> focused =
        board.abacusFocused() ? std::optional<int>(board.currentRod()) : std::nullopt;
    if (focused && focused != focused_) {
        QPointer<QObject> object = AccessibleRodObject(&surface_, *focused);
        const auto tell = [object] {
            if (object && QAccessible::isActive())
                Tell(QAccessibleEvent(object, QAccessible::Focus));
        };
        if (focused_)
            tell();
        else
            QTimer::singleShot(0, object.data(), tell);
    }
    focused_ = focused;
}
