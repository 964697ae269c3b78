// Practising through the windows: Alt+Ü opens "Abakus – Üben" beside the
// abacus, whose abacus is the board. A whole round of reading, a flash that
// leaves the rods at 0, setting numbers with presses and keys; the hidden
// digit row, the marked rods, the controls taken and given back, the score,
// and the board's picture against a whole redraw all along. The tasks are
// known from the seed the tests give (ABAKUS_PRACTICE_SEED).

#include "practice.h"
#include "practice_window.h"
#include "rods_text.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

using namespace Geometry;

namespace {

const QRgb Navy = qRgb(0, 0, 128);

std::uint64_t Seed()
{
    return qEnvironmentVariable("ABAKUS_PRACTICE_SEED").toULongLong();
}

} // namespace

class PracticeWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void altUOpensItBesideTheAbacusAndHidesIt();
    void opensLeftOfTheAbacusWhereTheRightHasNoRoom();
    void wholeRoundOfReading();
    void flashLeavesTheRodsAtZeroAfterTheShowingTime();
    void settingWithPressesAndKeys();
    void choosingAnotherExerciseEndsTheRound();
    void digitRowFollowsTheBoxOutsideATask();
    void closingTheWindowEndsTheRound();

private:
    PracticeWindow *open(Window &window);
    void click(QWidget *inWindow);
    void keys(QWidget *window, const QString &names);
    template <typename T> T *part(PracticeWindow *practice, const QString &name);
    QPushButton *button(PracticeWindow *practice, const QString &text);
    QRadioButton *radio(PracticeWindow *practice, const QString &text);
    QString text(PracticeWindow *practice, const char *label);
    bool controlsEnabled(Window &window);
    // The board as it should look: digit row shown or not, rods marked.
    void compareBoard(Window &window, bool digitRow, const RodFlags &wrong = {});
    bool digitRowInked(Window &window);
    SceneFixture scene;
    ReportRecorder recorder;
};

void PracticeWindowTest::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("ABAKUS_PRACTICE_SEED"), "the tests give the seed");
}

void PracticeWindowTest::init()
{
    Kind = akEuropean;
    Column.fill(0);
    Upper.fill(0);
}

// Alt+Ü in the abacus window, which the user has clicked into first.
PracticeWindow *PracticeWindowTest::open(Window &window)
{
    window.form.activateWindow();
    if (!QTest::qWaitForWindowActive(&window.form))
        qWarning("the abacus window is not active");
    window.keys(QStringLiteral("Alt+Ü"));
    PracticeWindow *practice = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<PracticeWindow *>(top))
            practice = found;
    if (practice && practice->isVisible() && !QTest::qWaitForWindowActive(practice))
        qWarning("the practice window is not active");
    return practice;
}

// A click where the user sees the control, through its window.
void PracticeWindowTest::click(QWidget *inWindow)
{
    QWidget *window = inWindow->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      inWindow->mapTo(window, inWindow->rect().center()));
}

void PracticeWindowTest::keys(QWidget *window, const QString &names)
{
    for (const QString &name : names.split(' ', Qt::SkipEmptyParts)) {
        const QKeyCombination key = QKeySequence(name)[0];
        QTest::keyClick(window->windowHandle(), key.key(), key.keyboardModifiers());
    }
}

template <typename T> T *PracticeWindowTest::part(PracticeWindow *practice, const QString &name)
{
    return practice->findChild<T *>(name);
}

QPushButton *PracticeWindowTest::button(PracticeWindow *practice, const QString &text)
{
    for (QPushButton *button : practice->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

QRadioButton *PracticeWindowTest::radio(PracticeWindow *practice, const QString &text)
{
    for (QRadioButton *button : practice->findChildren<QRadioButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

QString PracticeWindowTest::text(PracticeWindow *practice, const char *label)
{
    return part<QLabel>(practice, QString::fromUtf8(label))->text();
}

bool PracticeWindowTest::controlsEnabled(Window &window)
{
    bool enabled = true;
    for (const char *name : {"R8", "R9", "R10", "S1", "E7"})
        enabled = enabled && window.part<QWidget>(name)->isEnabled();
    return enabled;
}

void PracticeWindowTest::compareBoard(Window &window, bool digitRow, const RodFlags &wrong)
{
    SceneMarks marks;
    marks.digitRow = digitRow;
    marks.wrong = wrong;
    QCOMPARE(window.shown(), window.expectedScene(scene, marks));
}

// Navy ink anywhere above the frame: the digits.
bool PracticeWindowTest::digitRowInked(Window &window)
{
    const QImage shown = window.shown();
    const int rows = int(FrameTop * window.form.devicePixelRatio());
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) == Navy)
                return true;
    return false;
}

// On a screen of 1600 x 900, wide enough for both windows side by side but
// not beside the window centred on it: the abacus window moves over.
void PracticeWindowTest::altUOpensItBesideTheAbacusAndHidesIt()
{
    Window window;
    QCOMPARE(window.form.screen()->availableGeometry().width(), 1600);
    PracticeWindow *practice = open(window);
    QVERIFY(practice);
    QVERIFY(practice->isVisible());
    QCOMPARE(practice->windowTitle(), QString("Abakus – Üben"));
    QVERIFY(practice->windowFlags() & Qt::Tool);
    QVERIFY(!practice->frameGeometry().intersects(window.form.frameGeometry()));
    QVERIFY(window.form.screen()->availableGeometry().contains(practice->frameGeometry()));
    for (const char *name : {"E7", "S1"})
        QVERIFY(window.part<QWidget>(name)->toolTip().contains(QStringLiteral("Alt+Ü")));
    for (const char *label : {"Ablesen", "Blitzblick", "Einstellen"})
        QVERIFY(radio(practice, label));
    QCOMPARE(practice->findChild<QCheckBox *>()->text(), QString("Ziffern zeigen"));
    QVERIFY(button(practice, "Prüfen") && button(practice, "Nächste Aufgabe"));
    QCOMPARE(part<QSpinBox>(practice, "Stellen")->maximum(), 10);
    QStringList times;
    auto *showing = part<QComboBox>(practice, "Zeigezeit");
    for (int index = 0; index < showing->count(); ++index)
        times << showing->itemData(index).toString();
    QCOMPARE(times.join(' '), QString("2000 1500 1000 700 500 300"));

    keys(practice, QStringLiteral("Alt+Ü"));
    QVERIFY(!practice->isVisible());
    QTest::mouseClick(window.part<QRadioButton>("R10"), Qt::LeftButton);
    open(window);
    QVERIFY(practice->isVisible());
    QCOMPARE(part<QSpinBox>(practice, "Stellen")->maximum(), 9);
}

void PracticeWindowTest::opensLeftOfTheAbacusWhereTheRightHasNoRoom()
{
    Window window;
    const QRect free = window.form.screen()->availableGeometry();
    window.form.move(free.right() + 1 - window.form.frameGeometry().width(), free.top());
    const QRect board = window.form.frameGeometry();
    PracticeWindow *practice = open(window);
    QCOMPARE(window.form.frameGeometry(), board);
    QVERIFY(practice->frameGeometry().right() < board.left());
    QVERIFY(free.contains(practice->frameGeometry()));
}

// Ten tasks of three digits, answered right and wrong by turns.
void PracticeWindowTest::wholeRoundOfReading()
{
    Window window;
    window.type("4711");
    PracticeWindow *practice = open(window);
    PracticeNumbers numbers(Seed());
    PracticeRound expected(Exercise::Read, 3, numbers);
    auto *answer = part<QLineEdit>(practice, "Antwort");
    click(button(practice, "Nächste Aufgabe"));
    for (int task = 1; task <= TasksInRound; ++task) {
        const std::int64_t number = expected.number();
        QVERIFY(practice->taskOpen());
        QVERIFY(!controlsEnabled(window));
        QVERIFY(!digitRowInked(window));
        DigitRow(Kind);
        const QString laid = RodsText(Column);
        SetNumber(Kind, number);
        QCOMPARE(RodsText(Column), laid);
        compareBoard(window, false);

        const bool right = task % 2 == 0;
        const QString typed = QString::number(right ? number : number + 1);
        QVERIFY(answer->hasFocus());
        keys(practice, typed.split(QString(), Qt::SkipEmptyParts).join(' ') + " Return");
        QCOMPARE(text(practice, "Rückmeldung"),
                 right ? QString("Richtig!") : QString("Nicht ganz."));
        expected.check(right);
        if (task == TasksInRound)
            break;
        const RodFlags wrong = right ? RodFlags{} : WrongDigits(Kind, number, typed.toStdString());
        QVERIFY(right || !PickedRods(wrong).isEmpty());
        QVERIFY(digitRowInked(window));
        compareBoard(window, true, wrong);
        for (int rod = 1; rod <= RodCount; ++rod)
            QCOMPARE(QAccessible::queryAccessibleInterface(window.surface())
                         ->child(rod - 1)
                         ->text(QAccessible::Name)
                         .endsWith(", falsch"),
                     bool(wrong[rod]));
        QVERIFY(button(practice, "Nächste Aufgabe")->hasFocus());
        QVERIFY(button(practice, "Nächste Aufgabe")
                    ->accessibleDescription()
                    .startsWith(text(practice, "Rückmeldung")));
        keys(practice, "Space");
        expected.next();
    }
    QVERIFY(!practice->taskOpen());
    QVERIFY(text(practice, "Stand").startsWith("5 von 10 richtig"));
    QVERIFY(controlsEnabled(window));
    QCOMPARE(window.field()->text(), QString("4711"));
    QCOMPARE(RodsText(Column), QString("0 0 0 0 0 0 4 2 1 1"));
    compareBoard(window, true);
    QVERIFY(recorder.reports.isEmpty());
}

void PracticeWindowTest::flashLeavesTheRodsAtZeroAfterTheShowingTime()
{
    Window window;
    PracticeWindow *practice = open(window);
    click(radio(practice, "Blitzblick"));
    auto *showing = part<QComboBox>(practice, "Zeigezeit");
    QVERIFY(showing->isEnabled());
    keys(practice, "Alt+G End"); // the shortest showing time
    QCOMPARE(showing->currentData().toInt(), 300);
    PracticeNumbers numbers(Seed());
    PracticeRound expected(Exercise::Flash, 3, numbers);
    click(button(practice, "Nächste Aufgabe"));
    const QString shown = RodsText(Column);
    SetNumber(Kind, expected.number());
    QCOMPARE(RodsText(Column), shown);
    compareBoard(window, false);
    auto *flash = part<QTimer>(practice, "Blitz");
    QVERIFY(flash->isActive());
    QCOMPARE(flash->interval(), 300);
    QCOMPARE(flash->timerType(), Qt::PreciseTimer);

    QTRY_COMPARE_WITH_TIMEOUT(RodsText(Column), QString("0 0 0 0 0 0 0 0 0 0"), 5000);
    compareBoard(window, false);
    keys(practice,
         QString::number(expected.number()).split(QString(), Qt::SkipEmptyParts).join(' ') +
             " Return");
    QCOMPARE(text(practice, "Rückmeldung"), QString("Richtig!"));
    compareBoard(window, true);
    const QString standing = RodsText(Column); // the number stands again
    SetNumber(Kind, expected.number());
    QCOMPARE(RodsText(Column), standing);
}

// Digit keys and a press set the number; a press undone counts as a move
// too. Then a task left unset is wrong on every rod that should hold beads,
// and a move afterwards takes the marks away.
void PracticeWindowTest::settingWithPressesAndKeys()
{
    Window window;
    PracticeWindow *practice = open(window);
    click(radio(practice, "Einstellen"));
    PracticeNumbers numbers(Seed());
    PracticeRound expected(Exercise::Set, 3, numbers);
    click(button(practice, "Nächste Aufgabe"));
    const std::int64_t number = expected.number();
    QCOMPARE(RodsText(Column), QString("0 0 0 0 0 0 0 0 0 0"));
    compareBoard(window, false);
    QVERIFY(text(practice, "Aufgabe")
                .contains(QString::number(number).split(QString(), Qt::SkipEmptyParts).join(' ')));
    QVERIFY(!part<QLineEdit>(practice, "Antwort")->isEnabled());

    keys(practice, "Alt+P");
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    QVERIFY(window.surface()->hasFocus());
    const QString digits = QString::number(number);
    int moves = 0;
    window.keys("Left Left");
    for (int place = 2; place >= 0; --place) {
        const QChar digit = digits[2 - place];
        window.keys(QString(digit));
        moves += digit != '0';
        if (place > 0)
            window.keys("Right");
    }
    window.press(QPoint(RodX(59, 1), European::LowerSlotTop + European::Pitch * 5 + 10));
    window.keys("Ctrl+Z");
    moves += 2;

    window.keys(QStringLiteral("Alt+Ü"));
    QVERIFY(QTest::qWaitForWindowActive(practice));
    QVERIFY(button(practice, "Prüfen")->hasFocus());
    keys(practice, "Space");
    QCOMPARE(text(practice, "Rückmeldung"), QString("Richtig!"));
    const auto fewest = FewestPresses(akEuropean, AbacusRods{}, number);
    QVERIFY(fewest);
    QCOMPARE(text(practice, "Züge"),
             QString("Du hast %1 Züge gebraucht; mit Klicks auf die Perlen ginge es in %2.")
                 .arg(moves)
                 .arg(*fewest));
    compareBoard(window, true);

    keys(practice, "Space"); // the next task
    expected.check(true);
    expected.next();
    QVERIFY(button(practice, "Prüfen")->hasFocus());
    keys(practice, "Space");
    QCOMPARE(text(practice, "Rückmeldung"), QString("Nicht ganz."));
    const RodFlags wrong = WrongRods(akEuropean, expected.number(), AbacusRods::now());
    QVERIFY(!PickedRods(wrong).isEmpty());
    compareBoard(window, true, wrong);
    window.press(QPoint(RodX(59, 10), European::LowerSlotTop + European::Pitch * 5 + 10));
    compareBoard(window, true);
}

void PracticeWindowTest::choosingAnotherExerciseEndsTheRound()
{
    Window window;
    window.type("42");
    PracticeWindow *practice = open(window);
    click(button(practice, "Nächste Aufgabe"));
    QVERIFY(practice->taskOpen());
    QVERIFY(!controlsEnabled(window));
    keys(practice, "Alt+S Up");
    QCOMPARE(part<QSpinBox>(practice, "Stellen")->value(), 4);
    QVERIFY(!practice->taskOpen());
    QVERIFY(controlsEnabled(window));
    QCOMPARE(RodsText(Column), QString("0 0 0 0 0 0 0 0 4 2"));
    compareBoard(window, true);
    click(radio(practice, "Einstellen"));
    QVERIFY(!practice->taskOpen());
}

// Unticked, the digit row is not drawn, so that a teacher can set beads for
// the class without the digits.
void PracticeWindowTest::digitRowFollowsTheBoxOutsideATask()
{
    Window window;
    window.type("1234567890");
    PracticeWindow *practice = open(window);
    auto *box = practice->findChild<QCheckBox *>();
    const auto tick = [&] {
        QTest::mouseClick(practice->windowHandle(), Qt::LeftButton, {},
                          box->mapTo(practice, QPoint(box->height() / 2, box->height() / 2)));
    };
    tick();
    QVERIFY(!box->isChecked());
    QVERIFY(!digitRowInked(window));
    compareBoard(window, false);
    window.press(QPoint(RodX(59, 10), European::LowerSlotTop + European::Pitch * 5 + 10));
    compareBoard(window, false);
    tick();
    QVERIFY(box->isChecked());
    QVERIFY(digitRowInked(window));
    compareBoard(window, true);
}

void PracticeWindowTest::closingTheWindowEndsTheRound()
{
    Window window;
    window.type("7");
    PracticeWindow *practice = open(window);
    click(button(practice, "Nächste Aufgabe"));
    QVERIFY(!controlsEnabled(window));
    QVERIFY(practice->close());
    QVERIFY(!practice->isVisible());
    QVERIFY(controlsEnabled(window));
    QCOMPARE(RodsText(Column), QString("0 0 0 0 0 0 0 0 0 2"));
    compareBoard(window, true);
}

QTEST_MAIN(PracticeWindowTest)
#include "tst_practice_window.moc"
