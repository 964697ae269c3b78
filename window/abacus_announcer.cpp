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
    const bool secret = board.numberSecret();
    if (!secret)
        announceRow();
    announceRods(board, secret);
    announceStep(board);
    announceFocus(board);
}

void AbacusAnnouncer::announcePlace()
{
    if (!QAccessible::isActive())
        return;
    Tell(QAccessibleEvent(&surface_, QAccessible::LocationChanged));
    for (int rod = 1; rod <= RodCount; ++rod)
        if (QObject *object = AccessibleRodObject(&surface_, rod))
            Tell(QAccessibleEvent(object, QAccessible::LocationChanged));
}

// A screen reader speaks a new description of the object it is on: the
// pupil on a rod hears each step as it begins.
void AbacusAnnouncer::announceStep(const AbacusBoard &board)
{
    const QString step = board.stepText();
    if (step == step_)
        return;
    step_ = step;
    for (int rod = 1; rod <= RodCount; ++rod)
        if (QObject *object = AccessibleRodObject(&surface_, rod); object && Counts(Kind, rod))
            Tell(QAccessibleEvent(object, QAccessible::DescriptionChanged));
}

// The row told last stays what it was while the number is secret: the
// row's change is told once it is no longer, and never the secret row as
// the text it replaced.
void AbacusAnnouncer::announceRow()
{
    const QString row = AbacusValue();
    if (row != row_) {
        Tell(QAccessibleTextUpdateEvent(&surface_, 0, row_, row));
        Tell(QAccessibleValueChangeEvent(&surface_, AbacusNumber()));
        row_ = row;
    }
}

// While the number is secret, other objects stand for the rods: a screen
// reader is told of the change of children, and of the focus on the rod that
// now stands where it was.
void AbacusAnnouncer::announceRods(const AbacusBoard &board, bool secret)
{
    const bool swapped = secret != secret_;
    secret_ = secret;
    for (int rod = 1; rod <= RodCount; ++rod) {
        QObject *object = AccessibleRodObject(&surface_, rod);
        if (swapped && object) {
            if (QObject *gone = standing_[rod])
                Tell(QAccessibleEvent(gone, QAccessible::ObjectDestroyed));
            Tell(QAccessibleEvent(object, QAccessible::ObjectCreated));
        }
        standing_[rod] = object;
        if (!secret) {
            const std::int64_t worth = RodWorth(Kind, rod);
            if (object && worth != worths_[rod])
                Tell(QAccessibleValueChangeEvent(object, static_cast<double>(worth)));
            worths_[rod] = worth;
        }
        const QString name =
            secret ? RodBeadsName(Kind, rod)
                   : RodName(Kind, rod, board.markedWrong(rod), board.markedStep(rod));
        if (object && !swapped && !names_[rod].isEmpty() && name != names_[rod])
            Tell(QAccessibleEvent(object, QAccessible::NameChanged));
        names_[rod] = name;
    }
}

// Qt tells of the abacus taking the keyboard only once it has told the
// abacus itself: the focus of its rod is told after that, from the event
// loop.
void AbacusAnnouncer::announceFocus(const AbacusBoard &board)
{
    QObject *now =
        board.abacusFocused() ? AccessibleRodObject(&surface_, board.currentRod()) : nullptr;
    if (now && now != focused_) {
        QPointer<QObject> object = now;
        const auto tell = [object] {
            if (object && QAccessible::isActive())
                Tell(QAccessibleEvent(object, QAccessible::Focus));
        };
        if (focused_)
            tell();
        else
            QTimer::singleShot(0, object.data(), tell);
    }
    focused_ = now;
}
