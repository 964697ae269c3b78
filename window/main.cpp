#include "first_frame.h"
#include "form24.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // The window is laid out in pixels and is never scaled for the screen.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("abakus"));
    TForm24 Form24;
    Form24.show();
    // The start-up benchmark ends the program at its first frame.
    if (qEnvironmentVariableIsSet("ABAKUS_QUIT_AFTER_FIRST_FRAME"))
        new QuitAfterFirstFrame(Form24);
    return app.exec();
}
