// Makes the abacus bitmaps and the program's icons under resources/.
// Run once after changing the looks; the files it writes are committed.
//   makebitmaps <resources folder>

#include "palette.h"
#include "pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

bool Save(const QImage &image, const QString &path)
{
    if (image.save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makebitmaps <resources folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QColor peach(244, 156, 92);
    const QColor orangeRed(214, 74, 34);
    bool ok = true;
    // Each picture at the size the window describes (1x), and at twice and
    // three times that for screens of higher pixel density: name@2x.bmp.
    for (const int scale : {1, 2, 3}) {
        const QString suffix = scale == 1 ? QString() : QString("@%1x").arg(scale);
        const auto path = [&](const char *name) {
            return folder + "/bitmaps/" + name + suffix + ".bmp";
        };
        const auto bead = [&](int width, int height, const QColor &colour) {
            return ToPalette(Bead(width * scale, height * scale, colour));
        };
        ok = ok &&
             Save(Texture(20 * scale, 46 * scale).convertToFormat(QImage::Format_RGB888),
                  path("I5")) &&
             Save(bead(56, 55, peach), path("s11")) && Save(bead(66, 65, peach), path("s9")) &&
             Save(bead(46, 45, peach), path("s9c")) && Save(bead(46, 45, orangeRed), path("s9d"));
    }
    // The window's icon, 64 pixels in 256 colours; the desktop's at the
    // sizes of the freedesktop icon theme, and scalable.
    ok = ok && Save(ToPalette(Icon(64, peach)), folder + "/icon/MAINICON.png");
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        ok = ok && Save(Icon(size, peach), folder + QString("/icon/hicolor/%1.png").arg(size));
    QFile svg(folder + "/icon/hicolor/scalable.svg");
    ok = ok && svg.open(QIODevice::WriteOnly) && svg.write(IconSvg(peach)) > 0;
    return ok ? 0 : 1;
}
