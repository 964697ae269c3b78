#pragma once

#include "user_error.h"

#include <QString>

#include <exception>
#include <functional>

// The program's title for its error reports: the program file's name without
// its folder and without everything from its first full stop on, the first
// letter as it stands and every further letter in lower case.
QString ApplicationTitle(const QString &programPath);

// Shows a message in the error report: a modal message box titled with the
// application's title, with the error icon, an OK button and the message with
// a full stop added.
void ReportError(const QString &message);

// Tests put their own report in place of the message box; an empty one
// brings the message box back.
using ErrorReporter = std::function<void(const QString &title, const QString &text)>;
void SetErrorReporter(ErrorReporter reporter);

// Runs an event handler; an error that leaves it goes to the error report
// instead of into the event loop. Tells whether the handler ran to its end.
template <typename Handler> bool ReportErrors(Handler &&handler)
{
    try {
        handler();
        return true;
    } catch (const UserError &error) {
        ReportError(QString::fromStdString(error.message()));
    } catch (const std::exception &error) {
        ReportError(QString::fromUtf8(error.what()));
    }
    return false;
}
