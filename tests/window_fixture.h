#pragma once

#include "error_report.h"
#include "form24.h"
#include "number_field.h"
#include "paint_box.h"

#include <QScreen>
#include <QTest>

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
    // any later repaint.
    QImage shown() { return wholeWindow().copy(surface()->geometry()); }

    // What the screen holds of the whole window.
    QImage wholeWindow()
    {
        return form.screen()
            ->grabWindow(form.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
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
