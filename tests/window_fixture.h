#pragma once

#include "error_report.h"
#include "form24.h"
#include "kept_settings.h"
#include "number_field.h"
#include "paint_box.h"
#include "scene_fixture.h"

#include <QBackingStore>
#include <QPalette>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// The teacher's choices the windows keep go to a folder of the test
// program's own, made as it starts and gone as it ends: never the user's.
inline const QTemporaryDir &SettingsFolder()
{
    static const QTemporaryDir folder;
    return folder;
}
inline const bool SettingsKeptApart = [] {
    qputenv("XDG_CONFIG_HOME", SettingsFolder().path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", SettingsFolder().filePath(QStringLiteral("data")).toLocal8Bit());
    NameTheSettings();
    return true;
}();

// A test begins with no choice kept by the tests before it.
inline void ForgetSettings()
{
    QSettings().clear();
}

// The colours of a dark desktop scheme, light text on dark faces.
inline QPalette DarkScheme()
{
    const QColor face(49, 54, 59), view(35, 38, 41), text(252, 252, 252);
    QPalette palette(face);
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Base, view);
    for (const auto role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Highlight, QColor(61, 174, 233));
    return palette;
}

struct Report {
    QString title, text;
};

// The window as a user finds it, with its parts looked up by name.
class Window {
public:
    Window()
    {
        form.show();
        form.activateWindow();
        exposed = QTest::qWaitForWindowActive(&form);
    }
    template <typename T> T *part(const char *name) { return form.findChild<T *>(name); }
    NumberField *field() { return part<NumberField>("E7"); }
    PaintBox *surface() { return part<PaintBox>("PB4"); }

    // What the screen holds of the drawing surface now, without waiting for
    // any later repaint: the device pixels it has to itself.
    QImage shown()
    {
        return wholeWindow().copy(WholeDevicePixels(surface()->size(), form.devicePixelRatio()));
    }

    // The whole scene of the current state, as the window should show it at
    // its pixel ratio. Off-screen a window has no frame, so its outer height
    // is its client height.
    QImage expectedScene(SceneFixture &scene, const SceneMarks &marks = {})
    {
        scene.ratio = form.devicePixelRatio();
        scene.marks = marks;
        scene.show(Kind);
        return scene.renderShown(form.height());
    }

    // The scene with the keyboard's rod marked, as while the abacus has the
    // keyboard.
    QImage expectedScene(SceneFixture &scene, int cursorRod)
    {
        SceneMarks marks;
        marks.cursorRod = cursorRod;
        return expectedScene(scene, marks);
    }

    // Keys as a user types them, into the window; each a name as a key
    // sequence writes it ("Up", "Ctrl+Z", "7").
    void keys(const QString &names)
    {
        for (const QString &name : names.split(' ', Qt::SkipEmptyParts)) {
            const QKeyCombination key = QKeySequence(name)[0];
            QTest::keyClick(form.windowHandle(), key.key(), key.keyboardModifiers());
        }
    }

    // A press at a point of the drawing surface, through the window.
    void press(QPoint point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(form.windowHandle(), button, {}, surface()->mapTo(&form, point));
    }

    // What the screen holds of the whole window, in device pixels: the
    // window's back buffer, which is the screen off-screen.
    QImage wholeWindow()
    {
        const auto *buffer = dynamic_cast<const QImage *>(form.backingStore()->paintDevice());
        QImage image = buffer ? buffer->convertToFormat(QImage::Format_RGB32) : QImage();
        image.setDevicePixelRatio(form.devicePixelRatio());
        return image;
    }

    // A part of the window in device pixels.
    QRect devicePixels(const QRect &logical) const
    {
        const qreal ratio = form.devicePixelRatio();
        return QRect(QPointF(logical.topLeft() * ratio).toPoint(),
                     QSizeF(logical.size() * ratio).toSize());
    }

    void type(const QString &text)
    {
        field()->setFocus();
        field()->selectAll();
        QTest::keyClicks(field(), text);
    }

    void clearField()
    {
        type("");
        QTest::keyClick(field(), Qt::Key_Backspace);
    }

    TForm24 form;
    bool exposed = false;
};

// Keeps the error reports in place of the message box while it lives.
class ReportRecorder {
public:
    ReportRecorder() { install(); }
    ~ReportRecorder() { SetErrorReporter({}); }
    void install()
    {
        SetErrorReporter([this](const QString &title, const QString &text) {
            reports.append({title, text});
        });
    }
    QList<Report> reports;
};
