/*
 * Gives an Announcement an accessible interface whose name is its last message, and has Qt tell
 * the screen reader of it. The constructor installs the factory that makes the interface; say()
 * stores the message before it notifies, since the interface reads it back from the widget.
 */
#include "announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class AccessibleAnnouncement : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncement(Announcement *announcement)
        : QAccessibleWidget(announcement, QAccessible::Notification)
    {
    }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? static_cast<const Announcement *>(object())->message()
                                         : QString();
    }
};

QAccessibleInterface *CreateForAnnouncement(const QString &className, QObject *object)
{
    if (className == QLatin1String("Announcement"))
        if (auto *announcement = qobject_cast<Announcement *>(object))
            return new AccessibleAnnouncement(announcement);
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

} // namespace

Announcement::Announcement(QWidget *parent) : QWidget(parent)
{
    // The static runs the installation once, however many announcements are made.
    static const bool installed = (QAccessible::installFactory(CreateForAnnouncement), true);
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("Ansage"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Nothing of it is seen: a single pixel nothing paints, under the
    // window's other parts.
    setGeometry(0, 0, 1, 1);
    lower();
    hide();
}

void Announcement::say(const QString &message)
{
    if (message.isEmpty())
        return;
    message_ = message;
    emit said(message);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(this, message);
    QAccessible::updateAccessibility(&event);
#else
    // Hidden first, since show() on a widget already shown would send no new show event.
    hide();
    show();
#endif
}
