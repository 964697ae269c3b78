#pragma once

#include "abacus_surface.h"
#include "practice_window.h"
#include "scene.h"

#include <QApplication>
#include <QCheckBox>
#include <QString>
#include <QTest>
#include <QWindow>

// The practice window as a user finds and works it, through its window.

// The practice window, once opened.
inline PracticeWindow *FindPracticeWindow()
{
    PracticeWindow *practice = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<PracticeWindow *>(top))
            practice = found;
    return practice;
}

// Text typed into whatever has the keyboard in the window, key by key.
inline void TypeInto(QWindow *window, const QString &text)
{
    for (const QChar typed : text)
        QTest::sendKeyEvent(QTest::Click, window,
                            typed.isDigit() ? Qt::Key(Qt::Key_0 + typed.digitValue())
                                            : Qt::Key_unknown,
                            QString(typed), {});
}

// A click on the box "Ziffern zeigen".
inline QCheckBox *TickDigitsShown(PracticeWindow *practice)
{
    auto *box = practice->findChild<QCheckBox *>();
    QTest::mouseClick(practice->windowHandle(), Qt::LeftButton, {},
                      box->mapTo(practice, QPoint(box->height() / 2, box->height() / 2)));
    return box;
}

// The marks practice has set on the board: the rods marked wrong or not
// there yet, and the rods of the step worked on.
inline SceneMarks PracticeMarks(const AbacusSurface &board)
{
    SceneMarks marks;
    for (int rod = 1; rod <= RodCount; ++rod) {
        marks.wrong[rod] = board.markedWrong(rod);
        marks.notYet[rod] = board.markedNotYet(rod);
        marks.step[rod] = board.markedStep(rod);
    }
    return marks;
}
