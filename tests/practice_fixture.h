#pragma once

#include "abacus_surface.h"
#include "practice_window.h"
#include "scene.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>
#include <QString>
#include <QTest>
#include <QWindow>

#include <algorithm>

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

// Alt+Ü in the abacus window (`form`), which the user has clicked into
// first: the practice window, once it shows in front.
inline PracticeWindow *OpenPractice(QWidget &form)
{
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        qWarning("the abacus window is not active");
    QTest::keyClick(form.windowHandle(), Qt::Key_Udiaeresis, Qt::AltModifier);
    PracticeWindow *practice = FindPracticeWindow();
    if (practice && practice->isVisible() && !QTest::qWaitForWindowActive(practice))
        qWarning("the practice window is not active");
    return practice;
}

// Keys named as QKeySequence names them, one after another, into a window.
inline void KeysInto(QWidget *window, const QString &names)
{
    for (const QString &name : names.split(' ', Qt::SkipEmptyParts)) {
        const QKeyCombination key = QKeySequence(name)[0];
        QTest::keyClick(window->windowHandle(), key.key(), key.keyboardModifiers());
    }
}

// A click where the user sees the control, through its window.
inline void ClickOn(QWidget *inWindow)
{
    QWidget *window = inWindow->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      inWindow->mapTo(window, inWindow->rect().center()));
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

// What of the practice window has less room than it asks for: the window
// less than its contents' height at its width, or a control or text less
// than its least size; empty where nothing is cut.
inline QString CutInPractice(PracticeWindow *practice)
{
    const int needed = practice->layout()->totalHeightForWidth(practice->width());
    if (practice->height() < needed)
        return QStringLiteral("the window is %1 high and needs %2")
            .arg(practice->height())
            .arg(needed);
    // The window's own controls, and those of the group and of the areas of
    // an exercise, which are laid out too; not the parts a control is made of.
    const auto area = [practice](const QWidget *parent) {
        return parent == practice || qobject_cast<const QGroupBox *>(parent) ||
               (parent->parentWidget() == practice && parent->layout());
    };
    for (QWidget *widget : practice->findChildren<QWidget *>()) {
        const bool laidOut = area(widget->parentWidget());
        if (!widget->isVisible() || !laidOut)
            continue;
        const QSize need = widget->minimumSizeHint();
        const int height =
            widget->hasHeightForWidth() ? widget->heightForWidth(widget->width()) : need.height();
        if (widget->height() < height ||
            widget->width() < std::max(need.width(), widget->minimumWidth()))
            return QStringLiteral("%1 is %2 x %3 and needs %4 x %5")
                .arg(widget->objectName().isEmpty() ? widget->metaObject()->className()
                                                    : widget->objectName())
                .arg(widget->width())
                .arg(widget->height())
                .arg(need.width())
                .arg(height);
    }
    return {};
}
