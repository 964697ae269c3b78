#include "abacus.h"
#include "geometry.h"
#include "pictures.h"
#include "scene.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

// Shows the European abacus for the number 0.
class SceneView : public QWidget {
public:
    SceneView()
    {
        setFixedSize(Geometry::SurfaceWidth, Geometry::SurfaceHeight);
        bead_.assign(pictures_.s11);
        SetNumber(Kind, 0);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        DrawAbacus({painter, size(), frameGeometry().height()}, {texture_, bead_, accent_});
    }

private:
    AbacusPictures pictures_ = AbacusPictures::load();
    QImage texture_ = TextureTile(pictures_.I5);
    PictureSlot bead_;
    PictureSlot accent_;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SceneView view;
    view.show();
    return app.exec();
}
