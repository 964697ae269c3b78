// The abacus in hand without a mouse: Tab and Alt+P reach it, a press does
// not take the keyboard, its current rod is marked while it has the
// keyboard, bead keys move beads as presses on the same beads do, digit
// keys lay digits, and bead moves are undone and redone in order.

#include "geometry.h"
#include "readable_text.h"
#include "rods_text.h"
#include "window_fixture.h"

#include <QRadioButton>
#include <QToolButton>

Q_DECLARE_METATYPE(TAbacusKind)

using namespace Geometry;

namespace {

constexpr int Left = 59; // the frame's left edge on the window's surface
const char *const KindButtons[] = {"R8", "R9", "R10"};

// A point inside a bead's picture, near its top, for a bead given as the
// test tables write it: "u2" the second upper slot from the top (the
// soroban's raised place is u0, its lowered one u1), "l3" the third lower
// slot from the top (the soroban's from 0), "b4" the schoty's fourth bead
// from the bottom, wherever it stands now.
QPoint BeadPoint(TAbacusKind kind, int rod, const QString &bead)
{
    constexpr int Inside = 10;
    const int n = bead.mid(1).toInt();
    int top = 0;
    switch (kind) {
    case akEuropean:
        top = bead[0] == 'u' ? European::UpperSlotTop + European::Pitch * (n - 1)
                             : European::LowerSlotTop + European::Pitch * (n - 1);
        break;
    case akSoroban:
        top = bead[0] == 'u' ? Soroban::UpperSlotTop + Soroban::Pitch * n
                             : Soroban::LowerSlotTop + Soroban::Pitch * n;
        break;
    case akStschoty: {
        const bool up = n >= Stschoty::Beads + 1 - Column[rod];
        top = Stschoty::LowestPlace - Stschoty::Pitch * (n - 1) - (up ? Stschoty::Lift : 0);
        break;
    }
    }
    return QPoint(RodX(Left, rod), top + Inside);
}

struct State {
    QString column, upper;
    bool operator==(const State &) const = default;
};

State Now()
{
    DigitRow(Kind); // the schoty's carries, as the drawing leaves them
    return {RodsText(Column), RodsText(Upper)};
}

char *toString(const State &state)
{
    return qstrdup(qPrintable("column " + state.column + ", upper " + state.upper));
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void tabAndAltPReachTheAbacusAndAPressDoesNot();
    void beadKeysMoveBeadsAsPressesOnThem_data();
    void beadKeysMoveBeadsAsPressesOnThem();
    void digitKeysLayDigitsOnEveryRod_data();
    void digitKeysLayDigitsOnEveryRod();
    void undoAndRedoWalkThroughPressesAndKeys();
    void layingANumberStartsANewHistory_data();
    void layingANumberStartsANewHistory();
    void undoKeysInTheFieldAreTheFields();
    void cursorMarkShowsOnlyInItsRod_data();
    void cursorMarkShowsOnlyInItsRod();
    void cursorMoveRedrawsJustTheTwoRods();

private:
    void start(Window &window, TAbacusKind kind, const QString &number);
    void compareWithTheWholeScene(Window &window, const QString &after);
    SceneFixture scene;
    ReportRecorder recorder;
};

void KeyboardTest::init()
{
    Kind = akEuropean;
    Column.fill(0);
    Upper.fill(0);
}

// The number typed, then the kind chosen with the mouse.
void KeyboardTest::start(Window &window, TAbacusKind kind, const QString &number)
{
    window.type(number);
    QTest::mouseClick(window.part<QRadioButton>(KindButtons[kind]), Qt::LeftButton);
    QCOMPARE(Kind, kind);
}

void KeyboardTest::compareWithTheWholeScene(Window &window, const QString &after)
{
    const bool focused = window.surface()->hasFocus();
    const QImage expected = focused ? window.expectedScene(scene, window.form.currentRod())
                                    : window.expectedScene(scene);
    QVERIFY2(window.shown() == expected, qPrintable("after " + after));
}

void KeyboardTest::tabAndAltPReachTheAbacusAndAPressDoesNot()
{
    Window window;
    auto *european = window.part<QRadioButton>("R8");
    european->setFocus();
    window.keys("Tab");
    QVERIFY(window.surface()->hasFocus());
    compareWithTheWholeScene(window, "Tab");
    window.keys("Shift+Tab");
    QVERIFY(european->hasFocus());
    compareWithTheWholeScene(window, "Shift+Tab");

    window.press(BeadPoint(akEuropean, 10, "l6"));
    QCOMPARE(Column[10], 5);
    QVERIFY(european->hasFocus());
    compareWithTheWholeScene(window, "a press");

    window.keys("Alt+P");
    QVERIFY(window.surface()->hasFocus());
    compareWithTheWholeScene(window, "Alt+P");
    QVERIFY(window.surface()->toolTip().isEmpty());
}

// Each row's keys, from the units rod, do what the row's presses do, a
// press as "rod:bead" (see BeadPoint). Keys with no bead to move do nothing.
void KeyboardTest::beadKeysMoveBeadsAsPressesOnThem_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("presses");
    const struct {
        const char *name;
        TAbacusKind kind;
        const char *number, *keys, *presses;
    } rows[] = {
        {"european lower beads up to the beam", akEuropean, "0", "Up Up Up", "10:l2 10:l3 10:l4"},
        {"european upper beads down and back", akEuropean, "0", "PgUp PgUp PgDown",
         "10:u2 10:u1 10:u2"},
        {"european none left to move", akEuropean, "0", "Down PgDown", ""},
        {"european five lower beads", akEuropean, "5", "Up Down Down", "10:l5 10:l4"},
        {"european rods chosen", akEuropean, "1234567890", "Left Left Up Home PgUp End Down",
         "8:l5 1:u2"},
        {"european rod of a negative digit", akEuropean, "-3", "Up Down", ""},
        {"soroban every deck both ways", akSoroban, "0", "Up Up PgUp Down PgDown Down",
         "10:l1 10:l2 10:u0 10:l1 10:u1 10:l0"},
        {"soroban nine", akSoroban, "9", "Up PgUp Down", "10:l3"},
        {"schoty one and five beads", akStschoty, "0", "Up Up PgUp Down PgDown",
         "10:b10 10:b9 10:b4 10:b4 10:b9"},
        {"schoty all beads up", akStschoty, "0", "Down PgDown Up", "10:b10"},
        {"schoty all ten up, none left to lift", akStschoty, "0", "PgUp PgUp Up PgUp PgDown",
         "10:b6 10:b1 10:b5"},
        {"schoty quarter wire passed over", akStschoty, "0", "Left Left Left Left Up", "5:b10"},
        {"schoty quarter wire passed over leftward from the end", akStschoty, "0",
         "Home Right Right Right Right Right Right Up", "8:b10"},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.kind << row.number << row.keys << row.presses;
}

void KeyboardTest::beadKeysMoveBeadsAsPressesOnThem()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(QString, number);
    QFETCH(QString, keys);
    QFETCH(QString, presses);
    State byKeys;
    {
        Window window;
        start(window, kind, number);
        window.keys("Alt+P");
        QCOMPARE(window.form.currentRod(), RodCount);
        for (const QString &key : keys.split(' ')) {
            window.keys(key);
            compareWithTheWholeScene(window, key);
        }
        byKeys = Now();
    }
    Window window;
    start(window, kind, number);
    for (const QString &press : presses.split(' ', Qt::SkipEmptyParts)) {
        const int rod = press.section(':', 0, 0).toInt();
        window.press(BeadPoint(kind, rod, press.section(':', 1)));
    }
    QCOMPARE(byKeys, Now());
    compareWithTheWholeScene(window, "the presses");
}

// Digit by digit from rod 1, as SetNumber lays the same number.
void KeyboardTest::digitKeysLayDigitsOnEveryRod_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<QString>("digits");
    QTest::newRow("european") << akEuropean << "9876543210";
    QTest::newRow("european fives and sixes") << akEuropean << "5656565656";
    QTest::newRow("soroban") << akSoroban << "9876543210";
    QTest::newRow("schoty, nine rods") << akStschoty << "987654321";
}

void KeyboardTest::digitKeysLayDigitsOnEveryRod()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(QString, digits);
    Window window;
    start(window, kind, "1111111111");
    window.keys("Alt+P Home");
    for (const QChar digit : digits) {
        window.keys(QString(digit));
        compareWithTheWholeScene(window, QString("digit ") + digit);
        window.keys("Right");
    }
    const State byKeys = Now();
    SetNumber(kind, digits.toLongLong());
    QCOMPARE(byKeys, Now());
}

// Presses and keys mixed, undone one by one to the start, then redone; a
// new move ends what could still be redone.
void KeyboardTest::undoAndRedoWalkThroughPressesAndKeys()
{
    Window window;
    QList<State> states{Now()};
    window.press(BeadPoint(akEuropean, 10, "l6"));
    states << Now();
    window.keys("Alt+P Left Up");
    states << Now();
    window.keys("7");
    states << Now();
    window.press(BeadPoint(akEuropean, 1, "u1"));
    states << Now();
    window.keys("Home PgUp");
    QCOMPARE(states.last(), Now()); // both upper beads already down
    QCOMPARE(Column[10], 5);
    QCOMPARE(Column[9], 2);
    QCOMPARE(Upper[9], 1);
    QCOMPARE(Upper[1], 2);

    for (int step = int(states.size()) - 2; step >= 0; --step) {
        window.keys("Ctrl+Z");
        QCOMPARE(Now(), states[step]);
        compareWithTheWholeScene(window, "an undo");
    }
    window.keys("Ctrl+Z");
    QCOMPARE(Now(), states[0]);
    window.keys("Ctrl+Shift+Z");
    QCOMPARE(Now(), states[1]);
    window.keys("Ctrl+Y");
    QCOMPARE(Now(), states[2]);
    compareWithTheWholeScene(window, "a redo");

    window.keys("End Down");
    const State moved = Now();
    QCOMPARE(Column[10], 4);
    window.keys("Ctrl+Y");
    QCOMPARE(Now(), moved);
    window.keys("Ctrl+Z");
    QCOMPARE(Now(), states[2]);
}

void KeyboardTest::layingANumberStartsANewHistory_data()
{
    QTest::addColumn<QString>("laying");
    QTest::newRow("a typed number") << "type";
    QTest::newRow("a tick") << "tick";
    QTest::newRow("a kind switch") << "switch";
}

void KeyboardTest::layingANumberStartsANewHistory()
{
    QFETCH(QString, laying);
    Window window;
    window.press(BeadPoint(akEuropean, 10, "l6"));
    window.press(BeadPoint(akEuropean, 9, "l6"));
    if (laying == "type")
        window.type("42");
    else if (laying == "tick")
        emit window.part<AnimationTimer>("Timer1")->timeout();
    else
        QTest::mouseClick(window.part<QRadioButton>("R9"), Qt::LeftButton);
    const State laid = Now();
    window.keys("Alt+P Ctrl+Z");
    QCOMPARE(Now(), laid);
    window.keys("Up Ctrl+Z Ctrl+Z");
    QCOMPARE(Now(), laid);
}

// In the field the keys undo and redo its text, not the beads.
void KeyboardTest::undoKeysInTheFieldAreTheFields()
{
    Window window;
    window.type("12");
    window.press(BeadPoint(akEuropean, 10, "l6"));
    QCOMPARE(Column[10], 5);
    QVERIFY(window.field()->hasFocus());
    window.keys("Ctrl+Z");
    QCOMPARE(window.field()->text(), QString("0"));
    window.keys("Ctrl+Shift+Z");
    QCOMPARE(Kind, akEuropean);
    QCOMPARE(window.field()->text(), QString("12"));
    window.keys("Alt+P Ctrl+Z");
    QCOMPARE(RodsText(Column), QString("0 0 0 0 0 0 0 0 1 2"));
}

// The mark is plainly visible: it changes pixels on the white field, on the
// frame and above the frame, each against what it covers with a contrast
// of at least 3 to 1; and it changes none outside the rod's strip.
void KeyboardTest::cursorMarkShowsOnlyInItsRod_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("rod");
    QTest::newRow("units rod") << "" << 10;
    QTest::newRow("first rod") << "Home" << 1;
    QTest::newRow("a rod between") << "Left Left Left" << 7;
}

void KeyboardTest::cursorMarkShowsOnlyInItsRod()
{
    QFETCH(QString, keys);
    QFETCH(int, rod);
    Window window;
    window.type("1234567890");
    const QImage unfocused = window.shown();
    window.keys("Alt+P " + keys);
    QCOMPARE(window.form.currentRod(), rod);
    const QImage marked = window.shown();
    QCOMPARE(marked, window.expectedScene(scene, rod));

    const qreal ratio = window.form.devicePixelRatio();
    const QRect strip = window.devicePixels(
        RodArea(WindowPlace(window.surface()->size(), window.form.height()), rod).boundingRect());
    const QRect aboveFrame(0, 0, marked.width(), int(FrameTop * ratio));
    const QRect frameBand(0, int((FieldBottom + 2) * ratio), marked.width(),
                          int((FrameBottom - FieldBottom - 4) * ratio));
    const QRect field(0, int((FieldTop + 4) * ratio), marked.width(),
                      int((FieldBottom - FieldTop - 8) * ratio));
    int inAbove = 0, onFrame = 0, onField = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x) {
            const QRgb was = unfocused.pixel(x, y), is = marked.pixel(x, y);
            if (was == is)
                continue;
            const QString at = QString("device pixel %1, %2").arg(x).arg(y);
            QVERIFY2(strip.contains(x, y), qPrintable(at + " outside the rod"));
            QVERIFY2(ContrastRatio(was, is) >= 3, qPrintable(at + " faint"));
            inAbove += aboveFrame.contains(x, y);
            onFrame += frameBand.contains(x, y);
            onField += field.contains(x, y);
        }
    QVERIFY(inAbove > 0 && onFrame > 0 && onField > 0);

    window.keys("Alt+Z");
    QCOMPARE(window.shown(), unfocused);
}

// Moving the cursor paints the two rods' strips and nothing else.
void KeyboardTest::cursorMoveRedrawsJustTheTwoRods()
{
    Window window;
    window.keys("Alt+P");
    QCoreApplication::processEvents();
    QRegion painted;
    connect(window.surface(), &PaintBox::paint, this,
            [&](QPainter &, const QRegion &area) { painted |= area; });
    window.keys("Left");
    const ScenePlace place = WindowPlace(window.surface()->size(), window.form.height());
    const QRegion two = RodArea(place, 9) | RodArea(place, 10);
    QVERIFY(!painted.isEmpty());
    QCOMPARE(painted - two, QRegion());
    compareWithTheWholeScene(window, "Left");
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
