/*
 * Sends an error with its title to the reporter that was set or, where that is empty, to a message
 * box that blocks until it is closed.
 */
#include "error_report.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {

ErrorReporter &Reporter()
{
    static ErrorReporter reporter;
    return reporter;
}

void ShowMessageBox(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText); // a typed text is never markup
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

QString ApplicationTitle(const QString &programPath)
{
    const QString name = QFileInfo(programPath).fileName().section('.', 0, 0);
    // A path ending in "ABACUS.v2.exe" gives the name "ABACUS", and from it the title "Abacus".
    return name.left(1) + name.mid(1).toLower();
}

void ReportError(const QString &message)
{
    const QString title = ApplicationTitle(QCoreApplication::applicationFilePath());
    // The full stop is added here, so messages come without one.
    const QString text = message + '.';
    if (Reporter())
        Reporter()(title, text);
    else
        ShowMessageBox(title, text);
}

void SetErrorReporter(ErrorReporter reporter)
{
    Reporter() = std::move(reporter);
}
