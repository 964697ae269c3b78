#include "first_frame.h"
#include "form24.h"
#include "german.h"
#include "kept_settings.h"
#include "quit_on_signal.h"
#include "screen_fit.h"

#include <QApplication>

// The window is laid out in pixels at 1x and drawn at the screen's scale,
// or at a smaller one where it would not fit on the screen at that scale.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QuitOnSignals quitting; // a round broken off by the session's end is written
    NameTheSettings();
    QGuiApplication::setDesktopFileName(QStringLiteral(ABAKUS_APP_ID)); // and Wayland app id
    SpeakGerman(app);
    TForm24 Form24;
    ScreenFitting fitting(Form24.size());
    Form24.show();
    // The start-up benchmark ends the program at its first frame.
    if (qEnvironmentVariableIsSet("ABAKUS_QUIT_AFTER_FIRST_FRAME"))
        new QuitAfterFirstFrame(Form24);
    return app.exec();
}
