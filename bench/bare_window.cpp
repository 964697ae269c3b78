// The toolkit's floor for start-up time, memory and a press: a Qt window of
// the size of Abakus's window with the same bottom bar (three radio buttons,
// a push button, a tool button and a line edit with its text, in the same
// font), so that both load the same fonts, and above it a surface that
// repaints a strip one rod wide on every press, filled plainly. It ends at
// its first frame as abakus does under ABAKUS_QUIT_AFTER_FIRST_FRAME.

#include "first_frame.h"
#include "fonts.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

namespace {

constexpr QSize AbakusWindowSize(1008, 711); // the surface and the bar below it
constexpr int SurfaceHeight = 679;
constexpr int StripWidth = 80; // a rod's pitch
constexpr int WindowFontPixels = 12;

// Fills the strip around each press, in turns of two shades, so that every
// press changes the pixels it sends.
class StripSurface : public QWidget {
public:
    explicit StripSurface(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        shade_ = !shade_;
        const int x = event->position().toPoint().x();
        repaint(x - StripWidth / 2, 0, StripWidth, height());
    }
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        for (const QRect &part : event->region())
            painter.fillRect(part, shade_ ? QColor(255, 224, 192) : Qt::white);
    }

private:
    bool shade_ = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFont(VerdanaFont(WindowFontPixels));
    window.setFixedSize(AbakusWindowSize);
    auto *surface = new StripSurface(&window);
    surface->setGeometry(0, 0, AbakusWindowSize.width(), SurfaceHeight);
    auto *bar = new QWidget(&window);
    bar->setGeometry(0, SurfaceHeight, AbakusWindowSize.width(),
                     AbakusWindowSize.height() - SurfaceHeight);
    auto *first = new QRadioButton(QStringLiteral("Europäischer Abakus"), bar);
    first->setGeometry(23, 8, 154, 17);
    first->setChecked(true);
    (new QRadioButton(QStringLiteral("Japanischer Soroban"), bar))->setGeometry(191, 8, 153, 17);
    (new QRadioButton(QStringLiteral("Russischer Stschoty"), bar))->setGeometry(359, 8, 177, 17);
    (new QPushButton(QStringLiteral("Üben …"), bar))->setGeometry(552, 3, 88, 24);
    auto *animation = new QToolButton(bar);
    animation->setText(QStringLiteral("Animation ab "));
    animation->setGeometry(656, 3, 129, 24);
    (new QLineEdit(QStringLiteral("0"), bar))->setGeometry(802, 3, 70, 21);
    window.show();
    if (qEnvironmentVariableIsSet("ABAKUS_QUIT_AFTER_FIRST_FRAME"))
        new QuitAfterFirstFrame(window);
    return app.exec();
}
