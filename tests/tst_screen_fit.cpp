// The window fits on every screen it can reach: at the screen's own scale
// where it can, at a smaller one where the screen's scale would make it
// taller or wider than the screen. Run on off-screen screens of 1920 x 1080
// and 1280 x 720 at 150 %, which are changed, added and removed while the
// window is shown.

#include "abacus.h"
#include "abacus_accessible.h"
#include "form24.h"
#include "geometry.h"
#include "scene_fixture.h"
#include "screen_fit.h"

#include <QBackingStore>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QTest>
#include <qpa/qplatformnativeinterface.h>

class QOffscreenPlatformNativeInterface;

namespace {

const QSize Window(1008, 711);

// The off-screen platform's configuration, which it applies as screens that
// come, go and change, as a desktop's do.
using SetConfiguration = void (*)(const QJsonObject &, QOffscreenPlatformNativeInterface *);
using GetConfiguration = QJsonObject (*)(QOffscreenPlatformNativeInterface *);

template <typename Function> Function Platform(const char *name)
{
    return reinterpret_cast<Function>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration(name));
}

auto *OffscreenInterface()
{
    return reinterpret_cast<QOffscreenPlatformNativeInterface *>(
        QGuiApplication::platformNativeInterface());
}

QJsonObject Configuration()
{
    return Platform<GetConfiguration>("configuration")(OffscreenInterface());
}

void Configure(const QJsonObject &configuration)
{
    Platform<SetConfiguration>("setConfiguration")(configuration, OffscreenInterface());
}

QJsonObject ScreenConfig(const QString &name, QRect geometry, int dpi)
{
    return {{"name", name},
            {"x", geometry.x()},
            {"y", geometry.y()},
            {"width", geometry.width()},
            {"height", geometry.height()},
            {"logicalDpi", dpi}};
}

QScreen *Screen(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

// The window's back buffer, which off-screen is what the screen shows.
QSize DevicePixels(const QWidget &window)
{
    const auto *buffer = dynamic_cast<const QImage *>(window.backingStore()->paintDevice());
    return buffer ? buffer->size() : QSize();
}

// The window with its title bar, in device pixels, fits the screen's free
// area in device pixels.
bool FitsItsScreen(const QWidget &window)
{
    const qreal ratio = window.devicePixelRatio();
    const QSize outer = (QSizeF(window.size() + FrameAllowance) * ratio).toSize();
    const QSize free =
        (QSizeF(window.screen()->availableGeometry().size()) * window.screen()->devicePixelRatio())
            .toSize();
    return outer.width() <= free.width() && outer.height() <= free.height();
}

} // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void fittingRatio_data();
    void fittingRatio();
    void outerTopLeft_data();
    void outerTopLeft();
    void everyScreenIsFittedAtStartUp_data();
    void everyScreenIsFittedAtStartUp();
    void windowFitsOnEveryScreenItReaches_data();
    void windowFitsOnEveryScreenItReaches();
    void screenAddedLaterIsFitted();
    void screenChangingWhileShownIsFittedAgain_data();
    void screenChangingWhileShownIsFittedAgain();
    void windowOfAScreenThatGoesStandsOnOneThatRemains_data();
    void windowOfAScreenThatGoesStandsOnOneThatRemains();

private:
    QJsonObject startConfiguration;
    std::unique_ptr<ScreenFitting> fitting;
};

// As the program starts: every screen is fitted before the window shows.
void ScreenFitTest::initTestCase()
{
    startConfiguration = Configuration();
    QCOMPARE(QGuiApplication::screens().size(), 3);
    QVERIFY(ScreenFitting::active());
    fitting = std::make_unique<ScreenFitting>(Window);
}

void ScreenFitTest::cleanup()
{
    Configure(startConfiguration);
    QCoreApplication::processEvents();
}

// The screens the README names, their whole area free; the window with its
// title bar is 1016 x 751 at 1x.
void ScreenFitTest::fittingRatio_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1366 x 768 at 100 %") << QSize(1366, 768) << 1.0 << 1.0;
    QTest::newRow("1280 x 720 at 100 %, too small even at 1x") << QSize(1280, 720) << 1.0 << 1.0;
    QTest::newRow("1280 x 720 at 150 %, too small even at 1x") << QSize(1280, 720) << 1.5 << 1.0;
    QTest::newRow("1920 x 1080 at 100 %") << QSize(1920, 1080) << 1.0 << 1.0;
    QTest::newRow("1920 x 1080 at 125 %") << QSize(1920, 1080) << 1.25 << 1.25;
    QTest::newRow("1920 x 1080 at 150 %") << QSize(1920, 1080) << 1.5 << 1.25;
    QTest::newRow("2560 x 1440 at 150 %") << QSize(2560, 1440) << 1.5 << 1.5;
    QTest::newRow("2560 x 1440 at 200 %") << QSize(2560, 1440) << 2.0 << 1.75;
    QTest::newRow("3840 x 2160 at 200 %") << QSize(3840, 2160) << 2.0 << 2.0;
    QTest::newRow("3840 x 2160 at 300 %") << QSize(3840, 2160) << 3.0 << 2.75;
    QTest::newRow("3840 x 2160 at 175 %") << QSize(3840, 2160) << 1.75 << 1.75;
    QTest::newRow("a ratio between steps that does not fit") << QSize(1920, 1080) << 1.6 << 1.25;
}

void ScreenFitTest::fittingRatio()
{
    QFETCH(QSize, screen);
    QFETCH(qreal, scale);
    QFETCH(qreal, ratio);
    QCOMPARE(FittingRatio(scale, screen, Window + FrameAllowance), ratio);
}

void ScreenFitTest::outerTopLeft_data()
{
    QTest::addColumn<QRect>("free");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("fits: centred")
        << QRect(0, 0, 1920, 1080) << QSize(1016, 751) << QPoint(452, 164);
    QTest::newRow("fits below a panel: centred in the free area")
        << QRect(0, 30, 1920, 1050) << QSize(1016, 751) << QPoint(452, 179);
    QTest::newRow("too tall: its top at the top")
        << QRect(0, 0, 1280, 720) << QSize(1016, 751) << QPoint(132, 0);
    QTest::newRow("too tall below a panel: its top below the panel")
        << QRect(0, 28, 1280, 692) << QSize(1016, 751) << QPoint(132, 28);
    QTest::newRow("too wide and too tall: top-left corner at the free area's")
        << QRect(1920, 0, 1920, 1080) << QSize(1780, 1284) << QPoint(1990, 0);
    QTest::newRow("too wide on a screen to the right")
        << QRect(1920, 0, 800, 1080) << QSize(1016, 751) << QPoint(1920, 164);
}

void ScreenFitTest::outerTopLeft()
{
    QFETCH(QRect, free);
    QFETCH(QSize, outer);
    QFETCH(QPoint, topLeft);
    QCOMPARE(OuterTopLeft(free, outer), topLeft);
}

// Both 1920 x 1080 screens at 150 % would make the window 1067 rows tall;
// the 1280 x 720 one is too small even at 1x.
void ScreenFitTest::everyScreenIsFittedAtStartUp_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("left") << "left" << 1.25;
    QTest::newRow("right") << "right" << 1.25;
    QTest::newRow("too small even at 1x") << "small" << 1.0;
}

void ScreenFitTest::everyScreenIsFittedAtStartUp()
{
    QFETCH(QString, screen);
    QFETCH(qreal, ratio);
    QVERIFY(Screen(screen));
    QCOMPARE(Screen(screen)->devicePixelRatio(), ratio);
}

// The window is drawn at the ratio of the screen it stands on, with the
// device pixels of its logical size at that ratio.
void ScreenFitTest::windowFitsOnEveryScreenItReaches_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("devicePixels");
    QTest::newRow("started on the left") << "left" << 1.25 << QSize(1260, 889);
    QTest::newRow("moved to the right") << "right" << 1.25 << QSize(1260, 889);
    QTest::newRow("moved to one too small even at 1x") << "small" << 1.0 << QSize(1008, 711);
}

void ScreenFitTest::windowFitsOnEveryScreenItReaches()
{
    QFETCH(QString, screen);
    QFETCH(qreal, ratio);
    QFETCH(QSize, devicePixels);
    TForm24 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QScreen *target = Screen(screen);
    if (form.screen() != target) {
        form.windowHandle()->setScreen(target);
        form.move(target->availableGeometry().topLeft());
        form.update();
    }
    QTRY_COMPARE(form.screen(), target);
    QCOMPARE(form.size(), Window);
    QTRY_COMPARE(form.devicePixelRatio(), ratio);
    QTRY_COMPARE(DevicePixels(form), devicePixels);
    QVERIFY(FitsItsScreen(form) || ratio == 1);
}

void ScreenFitTest::screenAddedLaterIsFitted()
{
    QJsonObject configuration = startConfiguration;
    QJsonArray screens = configuration["screens"].toArray();
    screens.append(ScreenConfig("added", QRect(5120, 0, 1920, 1080), 144));
    configuration["screens"] = screens;
    Configure(configuration);
    QTRY_VERIFY(Screen("added"));
    QCOMPARE(Screen("added")->devicePixelRatio(), 1.25);
}

// The screen the window stands on changes its size or its scale while the
// program runs, as when a desktop's settings change: the window is drawn
// at the ratio that now fits.
void ScreenFitTest::screenChangingWhileShownIsFittedAgain_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("3840 x 2160 at 200 %") << QRect(0, 0, 3840, 2160) << 192 << 2.0;
    QTest::newRow("2560 x 1440 at 200 %") << QRect(0, 0, 2560, 1440) << 192 << 1.75;
    QTest::newRow("1920 x 1080 at 125 %") << QRect(0, 0, 1920, 1080) << 120 << 1.25;
    QTest::newRow("1920 x 1080 at 200 %") << QRect(0, 0, 1920, 1080) << 192 << 1.25;
    QTest::newRow("1280 x 720 at 200 %") << QRect(0, 0, 1280, 720) << 192 << 1.0;
}

void ScreenFitTest::screenChangingWhileShownIsFittedAgain()
{
    QFETCH(QRect, geometry);
    QFETCH(int, dpi);
    QFETCH(qreal, ratio);
    TForm24 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.screen(), Screen("left"));

    QJsonObject configuration = startConfiguration;
    QJsonArray screens = configuration["screens"].toArray();
    screens[0] = ScreenConfig("left", geometry, dpi);
    configuration["screens"] = screens;
    Configure(configuration);
    QTRY_COMPARE(Screen("left")->devicePixelRatio(), ratio);
    QTRY_COMPARE(form.devicePixelRatio(), ratio);
    QTRY_COMPARE(DevicePixels(form), (QSizeF(Window) * ratio).toSize());
    QCOMPARE(form.size(), Window);
    QVERIFY(FitsItsScreen(form) || ratio == 1);

    // A press draws its rod's strip at the new ratio, and what the screen
    // shows then is the whole scene at that ratio: nothing kept from the
    // old one shows through.
    QCoreApplication::processEvents();
    const QWidget *surface = form.findChild<QWidget *>("PB4");
    const QPoint unitsLowestBead(Geometry::RodX(Geometry::FrameLeft(Geometry::SurfaceWidth), 10),
                                 600);
    const std::int64_t before = AbacusNumber();
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                      surface->mapTo(&form, unitsLowestBead));
    QVERIFY(AbacusNumber() != before);
    SceneFixture scene;
    scene.ratio = ratio;
    scene.show(Kind);
    const auto *buffer = dynamic_cast<const QImage *>(form.backingStore()->paintDevice());
    QVERIFY(buffer);
    QCOMPARE(buffer->convertToFormat(QImage::Format_RGB32)
                 .copy(WholeDevicePixels(surface->size(), ratio)),
             scene.renderShown(form.height()));
}

void ScreenFitTest::windowOfAScreenThatGoesStandsOnOneThatRemains_data()
{
    QTest::addColumn<bool>("wall");
    QTest::newRow("in the window") << false;
    QTest::newRow("in Tafelbild") << true;
}

// The projector the window stands on is unplugged: the window stands
// wholly on a screen that remains, full screen there in Tafelbild.
void ScreenFitTest::windowOfAScreenThatGoesStandsOnOneThatRemains()
{
    QFETCH(bool, wall);
    TForm24 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.windowHandle()->setScreen(Screen("right"));
    form.move(Screen("right")->availableGeometry().topLeft() + QPoint(100, 50));
    QTRY_COMPARE(form.screen(), Screen("right"));
    if (wall) {
        QTest::keyClick(form.windowHandle(), Qt::Key_F11);
        QTRY_COMPARE(form.geometry(), Screen("right")->geometry());
    }

    QJsonObject configuration = startConfiguration;
    QJsonArray screens = configuration["screens"].toArray();
    screens.removeAt(1);
    configuration["screens"] = screens;
    Configure(configuration);
    QTRY_VERIFY(!Screen("right"));
    QScreen *remaining = form.screen();
    if (wall)
        QTRY_COMPARE(form.geometry(), remaining->geometry());
    else
        QTRY_VERIFY(remaining->availableGeometry().contains(form.frameGeometry()));
    QVERIFY(form.isFullScreen() == wall);
}

QTEST_MAIN(ScreenFitTest)
#include "tst_screen_fit.moc"
