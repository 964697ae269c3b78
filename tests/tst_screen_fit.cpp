// The window fits on the screen: at the screen's own scale where it can, at
// a smaller one where the screen's scale would make it taller or wider than
// the screen. Run on an off-screen screen of 1920 x 1080 at 150 %.

#include "form24.h"
#include "screen_fit.h"

#include <QBackingStore>
#include <QScreen>
#include <QTest>

class ScreenFitTest : public QObject {
    Q_OBJECT
private slots:
    void fittingRatio_data();
    void fittingRatio();
    void scaleTheUserSetStands();
    void windowFitsOnTheScreenAtASmallerScale();
};

// The screens the README names, their whole area free; the window with its
// title bar is 1016 x 751 at 1x.
void ScreenFitTest::fittingRatio_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1366 x 768 at 100 %") << QSize(1366, 768) << 1.0 << 1.0;
    QTest::newRow("1280 x 720 at 100 %, too small even at 1x") << QSize(1280, 720) << 1.0 << 1.0;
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
    QCOMPARE(FittingRatio(scale, screen, QSize(1008, 711) + FrameAllowance), ratio);
}

void ScreenFitTest::scaleTheUserSetStands()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->devicePixelRatio(), 1.5);
    qputenv("QT_SCALE_FACTOR", "1");
    FitScreenToWindow(screen, QSize(1008, 711));
    qunsetenv("QT_SCALE_FACTOR");
    QCOMPARE(screen->devicePixelRatio(), 1.5);
}

// 711 rows and a title bar at 150 % are taller than 1080: the window is
// drawn at 125 %, and shown whole.
void ScreenFitTest::windowFitsOnTheScreenAtASmallerScale()
{
    TForm24 form;
    FitScreenToWindow(form.screen(), form.size());
    QCOMPARE(form.screen()->devicePixelRatio(), 1.25);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.size(), QSize(1008, 711));
    QCOMPARE(form.devicePixelRatio(), 1.25);
    const auto *buffer = dynamic_cast<const QImage *>(form.backingStore()->paintDevice());
    QVERIFY(buffer);
    QCOMPARE(buffer->size(), QSize(1260, 889));
    QVERIFY(form.frameGeometry().height() * 1.25 <= 1080);
}

QTEST_MAIN(ScreenFitTest)
#include "tst_screen_fit.moc"
