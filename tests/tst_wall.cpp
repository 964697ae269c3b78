// Tafelbild through the window, off-screen, on the screen the test is run
// on (1024 x 768, 1280 x 720, 1920 x 1080, 1920 x 1200, and 3840 x 2160 at
// 200 %): F11 shows the
// abacus over the whole screen, above the bar, as large as the screen
// allows; presses, keys, undo, the count and practice's marks work there as
// in the window; F11 or Esc gives the window back as it was.

#include "abacus.h"
#include "abacus_accessible.h"
#include "abacus_surface.h"
#include "announcement.h"
#include "geometry.h"
#include "practice_fixture.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>

#include <cmath>

using namespace Geometry;

Q_DECLARE_METATYPE(TAbacusKind)

namespace {

// What F11 should choose on each screen the test runs on: the abacus's
// scale in the window's pixels, and so its size in device pixels against
// its size at 1x.
struct WallScreen {
    QSize logical;
    qreal ratio;
    qreal scale;
    qreal atLeastTimes1x;
};

const WallScreen WallScreens[] = {
    {{1024, 768}, 1, 1024.0 / 1008, 1.0}, // the width limits it
    {{1280, 720}, 1, 688.0 / 679, 1.0},   // the room above the bar: 720 - 32
    {{1920, 1080}, 1, 1048.0 / 679, 1.5}, // the height limits it
    {{1920, 1200}, 1, 1168.0 / 679, 1.7},
    {{1920, 1080}, 2, 1048.0 / 679, 3.0}, // 3840 x 2160 at 200 %
};

const WallScreen *ThisScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    for (const WallScreen &known : WallScreens)
        if (known.logical == screen->geometry().size() &&
            qFuzzyCompare(known.ratio, screen->devicePixelRatio()))
            return &known;
    return nullptr;
}

// The first surface pixel whose image pixel is `at`, on a scene placed at
// the origin with the scale.
int ScaledPlace(int at, qreal scale)
{
    return static_cast<int>(std::ceil(at * scale - 1e-7));
}

} // namespace

class WallTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fillsTheScreenAboveTheBar();
    void enteringTellsHowToLeave();
    void pressAtTheScaledPlaceOfABandEdge_data();
    void pressAtTheScaledPlaceOfABandEdge();
    void everyPictureIsTheWholeScene();
    void aPressRedrawsItsRodOnly();
    void aPressAfterAChangeJoinsTheWholeScene_data();
    void aPressAfterAChangeJoinsTheWholeScene();
    void practiceStandsBesideTheAbacus();
    void practiceFitsTheScreen();
    void leavingGivesBackTheWindow_data();
    void leavingGivesBackTheWindow();

private:
    void enter(Window &window);
    ScenePlace place(Window &window);
    QImage expectedWall(Window &window, const SceneMarks &marks = {});
    void compareWithTheWholeScene(Window &window, const char *after);
    void pressTheUnitsRod(Window &window, int y = 600);
    void pressRod(Window &window, int rod, int y);
    void startTheSumSevenPlusFive(Window &window, PracticeWindow *practice);
    void clickInTheWindow(Window &window, QWidget *part);
    SceneFixture scene;
    ReportRecorder recorder;
    const QPalette desktop = QApplication::palette();
};

void WallTest::initTestCase()
{
    QVERIFY2(ThisScreen(), "the test runs on a screen it knows");
}

void WallTest::init()
{
    ForgetSettings();
    Kind = akEuropean;
}

void WallTest::cleanup()
{
    QApplication::setPalette(desktop);
}

void WallTest::enter(Window &window)
{
    QVERIFY(window.exposed);
    window.keys("F11");
    const QRect screen = window.form.screen()->geometry();
    QTRY_COMPARE(window.form.geometry(), screen);
    QTRY_COMPARE(window.surface()->size(), screen.size() - QSize(0, 32));
}

ScenePlace WallTest::place(Window &window)
{
    return AbacusSurface::of(window.surface())->place();
}

// The banner that tells how to leave stands over the digit row for its
// first seconds (see enteringTellsHowToLeave), whatever else is drawn.
QImage WallTest::expectedWall(Window &window, const SceneMarks &marks)
{
    scene.ratio = window.form.devicePixelRatio();
    scene.marks = marks;
    scene.marks.wallHint = AbacusSurface::of(window.surface())->wallHintShown();
    scene.show(Kind);
    return scene.renderAt(window.surface()->size(), place(window));
}

void WallTest::compareWithTheWholeScene(Window &window, const char *after)
{
    SceneMarks marks = PracticeMarks(*AbacusSurface::of(window.surface()));
    if (window.surface()->hasFocus())
        marks.cursorRod = window.form.currentRod();
    QTRY_VERIFY2(window.shown() == expectedWall(window, marks), after);
}

// The key named in the tooltips; the scale chosen, the scene centred in
// the room above the bar, the bar's controls at their size in the middle
// of the bottom edge, the rods where a screen reader is told they are, and
// every device pixel as a whole redraw of the scene there draws it.
void WallTest::fillsTheScreenAboveTheBar()
{
    Window window;
    for (const QWidget *control : {window.part<QWidget>("E7"), window.part<QWidget>("S1")})
        QVERIFY2(control->toolTip().contains("Tafelbild: F11"), qPrintable(control->toolTip()));
    const QSize barControl = window.part<QRadioButton>("R8")->size();
    const int barControlLeft = window.part<QRadioButton>("R8")->x();
    enter(window);
    const WallScreen &expected = *ThisScreen();
    const ScenePlace at = place(window);
    QVERIFY2(qFuzzyCompare(at.scale, expected.scale), qPrintable(QString::number(at.scale)));
    QVERIFY(at.scale * window.form.devicePixelRatio() >= expected.atLeastTimes1x);
    const QRect room = window.surface()->rect();
    const QRect drawn = at.bounds();
    QVERIFY(room.contains(drawn));
    QVERIFY(std::abs((drawn.left() - room.left()) - (room.right() - drawn.right())) <= 1);
    QVERIFY(std::abs((drawn.top() - room.top()) - (room.bottom() - drawn.bottom())) <= 1);

    const QWidget *bar = window.part<QWidget>("P16");
    QCOMPARE(bar->geometry(), QRect(0, room.height(), room.width(), 32));
    QCOMPARE(window.part<QRadioButton>("R8")->size(), barControl);
    QCOMPARE(window.part<QRadioButton>("R8")->x(),
             barControlLeft + (room.width() - SurfaceWidth) / 2);

    QAccessibleInterface *units =
        QAccessible::queryAccessibleInterface(window.surface())->child(RodCount - 1);
    const QRect strip = units->rect().translated(-window.surface()->mapToGlobal(QPoint()));
    const int rodLine =
        at.origin.x() + ScaledPlace(RodX(FrameLeft(SurfaceWidth), RodCount), at.scale);
    QVERIFY(strip.contains(rodLine, room.center().y()));
    QVERIFY(std::abs(strip.width() - RodPitch * at.scale) <= 2);

    compareWithTheWholeScene(window, "F11");
}

// Entering shows "Esc beendet das Tafelbild" over the digit row for three
// seconds, as browsers do, and says it to a screen reader once; a press
// meanwhile draws its rod under the banner. Leaving takes the banner away.
void WallTest::enteringTellsHowToLeave()
{
    Window window;
    auto *announcement = window.form.findChild<Announcement *>();
    QSignalSpy said(announcement, &Announcement::said);
    enter(window);
    QCOMPARE(said.count(), 1);
    QCOMPARE(said.first().first().toString(), QString("Esc beendet das Tafelbild"));
    SceneMarks marks;
    marks.wallHint = true;
    scene.ratio = window.form.devicePixelRatio();
    scene.marks = marks;
    scene.show(Kind);
    const QImage withBanner = scene.renderAt(window.surface()->size(), place(window));
    QTRY_VERIFY(window.shown() == withBanner);
    pressRod(window, 5, 600); // a rod under the banner
    QVERIFY(Column[5] != 0);
    scene.show(Kind);
    QTRY_VERIFY(window.shown() == scene.renderAt(window.surface()->size(), place(window)));
    const QRect banner = WallHintArea(place(window)).boundingRect();
    QVERIFY(banner.bottom() < place(window).onSurface(QRect(0, FrameTop, 1, 1)).top());

    scene.marks.wallHint = false;
    const QImage withoutBanner = scene.renderAt(window.surface()->size(), place(window));
    QVERIFY(withoutBanner != withBanner);
    QTRY_VERIFY_WITH_TIMEOUT(window.shown() == withoutBanner, 5000);
    QCOMPARE(said.count(), 1);

    window.keys("Esc");
    enter(window);
    QVERIFY(AbacusSurface::of(window.surface())->wallHintShown());
    window.keys("F11");
    QVERIFY(!AbacusSurface::of(window.surface())->wallHintShown());
    SceneFixture whole;
    QTRY_VERIFY(window.shown() == window.expectedScene(whole));
}

// A press at the first surface pixel of a band edge's scaled place acts as
// a press on that edge at 1x, and one pixel before it as a press on the
// pixel before the edge: the place is divided by the scale and rounded
// down. Each row's two presses act differently at 1x.
void WallTest::pressAtTheScaledPlaceOfABandEdge_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QPoint>("edge"); // in the scene at 1x
    const int rod1 = RodX(FrameLeft(SurfaceWidth), 1), units = RodX(FrameLeft(SurfaceWidth), 10);
    using namespace European;
    QTest::addRow("left edge of rod 1") << akEuropean << "0" << QPoint(rod1 - 33, 600);
    QTest::addRow("rod 1 to rod 2") << akEuropean << "0" << QPoint(rod1 + RodPitch - 33, 600);
    QTest::addRow("European second upper slot")
        << akEuropean << "0" << QPoint(units, UpperBandTop + Pitch);
    QTest::addRow("European lowest slot")
        << akEuropean << "0" << QPoint(units, LowerBandTop + LowerBeads * Pitch);
    QTest::addRow("soroban raised band")
        << akSoroban << "0" << QPoint(units, Soroban::RaisedBandTop);
    QTest::addRow("soroban lowered band")
        << akSoroban << "0" << QPoint(units, Soroban::LoweredBandTop);
    QTest::addRow("soroban second lower row")
        << akSoroban << "0" << QPoint(units, Soroban::LowerBandTop + 2 * Soroban::Pitch);
    QTest::addRow("schoty second bead")
        << akStschoty << "0"
        << QPoint(units, Stschoty::TopLowPlace + Stschoty::BandShift + Stschoty::Pitch);
    QTest::addRow("schoty fourth bead down")
        << akStschoty << "9"
        << QPoint(units, Stschoty::TopUpPlace + Stschoty::BandShift + 3 * Stschoty::Pitch);
}

void WallTest::pressAtTheScaledPlaceOfABandEdge()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(QString, number);
    QFETCH(QPoint, edge);
    const QString kindButton[] = {"R8", "R9", "R10"};
    Window window;
    window.part<QRadioButton>(qPrintable(kindButton[kind]))->click();
    enter(window);
    const ScenePlace at = place(window);
    const QPoint scaled =
        at.origin + QPoint(ScaledPlace(edge.x(), at.scale), ScaledPlace(edge.y(), at.scale));
    const auto pressed = [&](QPoint onSurface) {
        window.type(number);
        window.press(onSurface);
        return AbacusRods::now();
    };
    const auto pressedAt1x = [&](QPoint inScene) {
        SetNumber(kind, number.toLongLong());
        ClickBead(kind, inScene.x(), inScene.y(), FrameLeft(SurfaceWidth));
        return AbacusRods::now();
    };
    const bool alongX = edge.y() == 600;
    const QPoint before = alongX ? QPoint(1, 0) : QPoint(0, 1);
    QVERIFY(pressedAt1x(edge) != pressedAt1x(edge - before));
    QVERIFY(pressed(scaled) == pressedAt1x(edge));
    QVERIFY(pressed(scaled - before) == pressedAt1x(edge - before));
}

// Whatever changes the beads or the marks, full screen draws it as a whole
// redraw does: a press, the bead keys and the keyboard's ring, undo, a new
// number, a kind, a step of the count.
void WallTest::everyPictureIsTheWholeScene()
{
    Window window;
    enter(window);
    pressTheUnitsRod(window);
    QCOMPARE(AbacusNumber(), 5);
    compareWithTheWholeScene(window, "press");
    window.keys("Alt+P Left Up Up PgUp");
    QCOMPARE(AbacusNumber(), 75);
    compareWithTheWholeScene(window, "bead keys");
    window.keys("Ctrl+Z");
    QCOMPARE(AbacusNumber(), 25);
    compareWithTheWholeScene(window, "undo");
    window.type("987654321");
    compareWithTheWholeScene(window, "number");
    window.part<QRadioButton>("R10")->click();
    compareWithTheWholeScene(window, "kind");
    window.keys("Alt+A");
    QTRY_COMPARE(window.field()->text(), QString("987654322"));
    compareWithTheWholeScene(window, "count");
    window.keys("Alt+A");
}

// The units rod at a height of the scene, at its scaled place: at 600
// its lowest bead, at 300 the top of its lower beads.
void WallTest::pressTheUnitsRod(Window &window, int y)
{
    pressRod(window, RodCount, y);
}

void WallTest::pressRod(Window &window, int rod, int y)
{
    const ScenePlace at = place(window);
    const int x = at.origin.x() + ScaledPlace(RodX(FrameLeft(SurfaceWidth), rod), at.scale);
    window.press(QPoint(x, at.origin.y() + ScaledPlace(y, at.scale)));
}

// The teacher's own sum "7 + 5", typed into the practice window: its first
// step marks the units rod.
void WallTest::startTheSumSevenPlusFive(Window &window, PracticeWindow *practice)
{
    practice->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(practice));
    QTest::keyClick(practice->windowHandle(), Qt::Key_U, Qt::AltModifier);
    QVERIFY(practice->findChild<QLineEdit *>("Eigene Aufgabe")->hasFocus());
    TypeInto(practice->windowHandle(), "7 + 5");
    QTest::keyClick(practice->windowHandle(), Qt::Key_Return);
    QVERIFY(AbacusSurface::of(window.surface())->markedStep(RodCount));
}

void WallTest::clickInTheWindow(Window &window, QWidget *part)
{
    QTest::mouseClick(window.form.windowHandle(), Qt::LeftButton, {},
                      part->mapTo(&window.form, part->rect().center()));
}

// A press draws only its rod's strip over what the screen shows. Whatever
// changed on the screen before, and whatever a drawing kept from before,
// the strip must join the whole scene as it is now. (A press gives the
// abacus the keyboard, and its ring: the ring's going is seen before.)
void WallTest::aPressAfterAChangeJoinsTheWholeScene_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("another kind, by mouse") << "kind";
    QTest::newRow("the desktop's dark scheme") << "dark";
    QTest::newRow("the keyboard's ring shown and taken away") << "ring";
    QTest::newRow("a step's marks and a rod marked wrong, shown and taken away") << "marks";
    QTest::newRow("another scale: the window and full screen again") << "scale";
}

void WallTest::aPressAfterAChangeJoinsTheWholeScene()
{
    QFETCH(QString, change);
    Window window;
    enter(window);
    pressTheUnitsRod(window);
    compareWithTheWholeScene(window, "the first press");
    if (change == "kind") {
        clickInTheWindow(window, window.part<QRadioButton>("R10"));
        QCOMPARE(Kind, akStschoty);
    } else if (change == "dark") {
        QApplication::setPalette(DarkScheme());
    } else if (change == "ring") {
        window.keys("Alt+P");
        QVERIFY(window.surface()->hasFocus());
        compareWithTheWholeScene(window, "the ring");
        clickInTheWindow(window, window.field());
        QVERIFY(window.field()->hasFocus());
        compareWithTheWholeScene(window, "the ring taken away");
    } else if (change == "marks") {
        window.keys("Alt+Ü");
        PracticeWindow *practice = FindPracticeWindow();
        QVERIFY(practice);
        startTheSumSevenPlusFive(window, practice);
        window.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window.form));
        compareWithTheWholeScene(window, "a step's marks");
        pressRod(window, 1, 600); // rod 1 is in no step of 7 + 5
        QVERIFY(AbacusSurface::of(window.surface())->markedWrong(1));
        compareWithTheWholeScene(window, "rod 1 marked wrong");
        window.keys("Ctrl+Z");
        QVERIFY(!AbacusSurface::of(window.surface())->markedWrong(1));
        compareWithTheWholeScene(window, "rod 1's mark taken away");
    } else if (change == "scale") {
        window.keys("F11");
        QTRY_COMPARE(place(window).scale, 1.0);
        pressTheUnitsRod(window);
        QCOMPARE(window.shown(), window.expectedScene(scene));
        enter(window);
    }
    QCoreApplication::processEvents();
    const std::int64_t before = AbacusNumber();
    pressTheUnitsRod(window, 300);
    QVERIFY(AbacusNumber() != before);
    compareWithTheWholeScene(window, "the press after it");
}

// Full screen as in the window: once the screen shows the whole scene, a
// press paints its rod's strip, which holds the rod's label, and no more.
void WallTest::aPressRedrawsItsRodOnly()
{
    Window window;
    enter(window);
    compareWithTheWholeScene(window, "F11");
    QRegion painted;
    QObject::connect(window.surface(), &PaintBox::paint,
                     [&](QPainter &, const QRegion &area) { painted |= area; });
    pressTheUnitsRod(window);
    QCOMPARE(AbacusNumber(), 5);
    QVERIFY(!painted.isEmpty());
    QCOMPARE(painted - RodArea(place(window), RodCount), QRegion());
    compareWithTheWholeScene(window, "press");
}

// With the practice window open, the abacus stands in the room beside it,
// the task's text grown with the wall, and back beside the window as it
// was; a step's marks drawn on the scaled rods, and the digit row hidden.
void WallTest::practiceStandsBesideTheAbacus()
{
    Window window;
    window.keys("Alt+Ü");
    PracticeWindow *practice = FindPracticeWindow();
    QVERIFY(practice);
    auto *task = practice->findChild<QLabel *>("Aufgabe");
    const qreal taskSize = QFontInfo(task->font()).pixelSize();
    const QRect besideTheWindow = practice->geometry();
    window.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    enter(window);
    const QRect abacus(window.surface()->mapToGlobal(place(window).bounds().topLeft()),
                       place(window).bounds().size());
    QTRY_VERIFY(!practice->frameGeometry().intersects(abacus));
    QVERIFY(practice->frameGeometry().intersects(window.form.geometry()));
    QVERIFY(practice->isVisible());
    const qreal grown = QFontInfo(task->font()).pixelSize() / taskSize;
    QVERIFY2(std::abs(grown - ThisScreen()->scale) < 0.15, qPrintable(QString::number(grown)));
    window.keys("Esc");
    QTRY_COMPARE(practice->geometry(), besideTheWindow);
    QCOMPARE(QFontInfo(task->font()).pixelSize(), taskSize);
    enter(window);

    startTheSumSevenPlusFive(window, practice);
    SceneMarks marks;
    marks.step[RodCount] = true;
    QTRY_VERIFY(window.shown() == expectedWall(window, marks));

    QVERIFY(!TickDigitsShown(practice)->isChecked());
    marks.digitRow = false;
    QTRY_VERIFY(window.shown() == expectedWall(window, marks));
}

// With every text of a sum and ten digits, in the window and in Tafelbild,
// nothing of the practice window is cut, it stays on the screen and covers
// no control of the bar; in Tafelbild the abacus takes the room beside it.
void WallTest::practiceFitsTheScreen()
{
    Window window;
    window.keys("Alt+Ü");
    PracticeWindow *practice = FindPracticeWindow();
    QVERIFY(QTest::qWaitForWindowActive(practice));
    QTest::keyClick(practice->windowHandle(), Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(practice->windowHandle(), Qt::Key_PageUp);
    startTheSumSevenPlusFive(window, practice);
    const auto fits = [&](const char *where) {
        const QString cut = CutInPractice(practice);
        QVERIFY2(cut.isEmpty(), qPrintable(cut + " " + where));
        const QRect outer = practice->frameGeometry();
        QVERIFY2(window.form.screen()->availableGeometry().contains(outer), where);
        for (const QWidget *control : window.part<QWidget>("P16")->findChildren<QWidget *>())
            if (control->isVisible())
                QVERIFY2(!outer.intersects(QRect(control->mapToGlobal(QPoint()), control->size())),
                         qPrintable(QString("%1 covered %2").arg(control->objectName(), where)));
    };
    fits("in the window");
    window.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    enter(window);
    QTRY_COMPARE(practice->frameGeometry().right(), window.form.geometry().right());
    fits("in Tafelbild");
    const QRect abacus(window.surface()->mapToGlobal(place(window).bounds().topLeft()),
                       place(window).bounds().size());
    QVERIFY(!practice->frameGeometry().intersects(abacus));
}

// F11 again, or Esc, gives back the window's very place and size, its
// parts as the form lays them out, and its abacus as drawn there.
void WallTest::leavingGivesBackTheWindow_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("inPractice"); // the key in the practice window
    QTest::newRow("F11") << "F11" << false;
    QTest::newRow("Esc") << "Esc" << false;
    QTest::newRow("Esc in the practice window") << "Esc" << true;
}

void WallTest::leavingGivesBackTheWindow()
{
    QFETCH(QString, key);
    QFETCH(bool, inPractice);
    Window window;
    const QRect before = window.form.geometry();
    const qreal ratio = window.form.devicePixelRatio();
    const QRect bar = window.part<QWidget>("P16")->geometry();
    const QRect field = window.field()->geometry();
    enter(window);
    if (inPractice) {
        window.keys("Alt+Ü");
        PracticeWindow *practice = FindPracticeWindow();
        QVERIFY(QTest::qWaitForWindowActive(practice));
        QTest::keyClick(practice->windowHandle(), Qt::Key_Escape);
    } else {
        window.keys(key);
    }
    // Beside the practice window, the window may move over to make room.
    if (inPractice)
        QTRY_COMPARE(window.form.size(), before.size());
    else
        QTRY_COMPARE(window.form.geometry(), before);
    const QRect back = window.form.geometry();
    QCOMPARE(window.form.devicePixelRatio(), ratio);
    QCOMPARE(window.surface()->geometry(), QRect(0, 0, SurfaceWidth, SurfaceHeight));
    QCOMPARE(window.part<QWidget>("P16")->geometry(), bar);
    QCOMPARE(window.field()->geometry(), field);
    QVERIFY(!window.form.isFullScreen());
    SceneFixture whole;
    QTRY_VERIFY(window.shown() == window.expectedScene(whole));
    window.keys("Esc"); // outside full screen, Esc leaves the window as it is
    QCOMPARE(window.form.geometry(), back);
}

QTEST_MAIN(WallTest)
#include "tst_wall.moc"
