// The toolkit's floor for start-up time and memory: an empty Qt window of
// the size of Abakus's window, set up as abakus sets itself up, that ends at
// its first frame as abakus does under ABAKUS_QUIT_AFTER_FIRST_FRAME.

#include "first_frame.h"

#include <QApplication>
#include <QWidget>

namespace {

constexpr QSize AbakusWindowSize(1008, 711); // the surface and the bar below it

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(AbakusWindowSize);
    window.show();
    new QuitAfterFirstFrame(window);
    return app.exec();
}
