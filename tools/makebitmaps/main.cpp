// Makes the abacus bitmaps and the program icon under resources/.
// Run once after changing the looks; the files it writes are committed.
//   makebitmaps <resources folder>

#include "palette.h"
#include "pictures.h"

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
    const bool ok =
        Save(Texture(20, 46).convertToFormat(QImage::Format_RGB888), folder + "/bitmaps/I5.bmp") &&
        Save(ToPalette(Bead(56, 55, peach)), folder + "/bitmaps/s11.bmp") &&
        Save(ToPalette(Bead(66, 65, peach)), folder + "/bitmaps/s9.bmp") &&
        Save(ToPalette(Bead(46, 45, peach)), folder + "/bitmaps/s9c.bmp") &&
        Save(ToPalette(Bead(46, 45, orangeRed)), folder + "/bitmaps/s9d.bmp") &&
        Save(ToPalette(Icon(64, peach)), folder + "/icon/MAINICON.png");
    return ok ? 0 : 1;
}
