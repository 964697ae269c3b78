#pragma once

#include <QString>
#include <QWidget>

// Says a message to a screen reader at once, wherever the keyboard is and
// without moving it: for a change beside the pupil's place, such as the
// next step of a sum while the pupil stays on a rod, or what "Prüfen" found.
//
// Qt 6.8 and later send the message as an announcement. Before that, a
// change of an object's name or description reaches AT-SPI without its text,
// which screen readers such as Orca 43 cannot speak; a notification that
// shows is spoken, and kept in the screen reader's list of notifications.
// So the message becomes the text of an invisible notification, shown
// anew for each message. Each message is said once.
class Announcement : public QWidget {
    Q_OBJECT
public:
    explicit Announcement(QWidget *parent);

    void say(const QString &message);
    // The last message said.
    QString message() const { return message_; }

signals:
    // Each message as it is said, for those who follow them.
    void said(const QString &message);

private:
    QString message_;
};
