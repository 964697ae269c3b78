// Practising through the windows: Alt+Ü opens "Abakus – Üben" beside the
// abacus, whose abacus is the board. A whole round of reading, a flash that
// leaves the rods at 0, setting numbers with presses and keys; the hidden
// digit row, the marked rods, the controls taken and given back, the score,
// and the board's picture against a whole redraw all along. The tasks are
// known from the seed the tests give (ABAKUS_PRACTICE_SEED).

#include "abacus_accessible.h"
#include "abacus_surface.h"
#include "announcement.h"
#include "arithmetic_work.h"
#include "practice.h"
#include "practice_fixture.h"
#include "rods_text.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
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
    void narrowBesideTheAbacusOnASmallScreen();
    void opensLeftOfTheAbacusWhereTheRightHasNoRoom();
    void wholeRoundOfReading();
    void flashLeavesTheRodsAtZeroAfterTheShowingTime();
    void settingWithPressesAndKeys();
    void readingTaskKeepsItsRodsAndItsSecret();
    void changingTheSettingsWaitsForTheNextRound();
    void digitRowFollowsTheBoxOutsideATask();
    void hiddenDigitsHideTheFieldsNumber();
    void hidingTheWindowKeepsTheRound();
    void practiceButtonOpensItAndNeverHidesIt();
    void startingARoundLeavesTheAbacusWithoutTheKeyboard();
    void theKeyboardGoesStraightToTheTask_data();
    void theKeyboardGoesStraightToTheTask();
    void disabledControlsAcceptNothing_data();
    void disabledControlsAcceptNothing();
    void noControlIsSmallerThanItNeeds_data();
    void noControlIsSmallerThanItNeeds();
    void aSumByPressesStepByStep();
    void aSumOfOnesOwnByKeys();
    void theResultLaidAtOnceIsRight();
    void ownTasksThatAreNoTasks_data();
    void ownTasksThatAreNoTasks();
    void showingAStepPressByPress();
    void sumSettingsThatAllowNoTask();
    void eachKindIsTaughtInItsOrder();
    void everyWayARoundEndsShowsAndTellsItsScore_data();
    void everyWayARoundEndsShowsAndTellsItsScore();
    void whatChangesWhereThePupilIsIsSaidOnce();
    void undoIntoAnEarlierStepOpensIt();
    void zeigenWhileItWorks();
    void theTeachersOwnTasks();

private:
    // The messages said to a screen reader since the window opened.
    QStringList said(PracticeWindow *practice);
    PracticeWindow *open(Window &window);
    // Types the answer, or sets the rods by digit keys, and checks with Enter.
    void answer(Window &window, PracticeWindow *practice, std::int64_t number);
    void finishRound(Window &window, PracticeWindow *practice, PracticeRound &expected);
    void click(QWidget *inWindow);
    // A click on the box "Ziffern zeigen", where its tick is.
    void keys(QWidget *window, const QString &names);
    template <typename T> T *part(PracticeWindow *practice, const QString &name);
    QPushButton *button(PracticeWindow *practice, const QString &text);
    QRadioButton *radio(PracticeWindow *practice, const QString &text);
    QString text(PracticeWindow *practice, const char *label);
    bool controlsEnabled(Window &window);
    // The board as it should look: digit row shown or not, rods marked.
    void compareBoard(Window &window, bool digitRow, const RodFlags &wrong = {});
    bool digitRowInked(Window &window);
    // The board against a whole redraw with the marks it holds now.
    void compareMarkedBoard(Window &window);
    // Types a sum into "Eigene Aufgabe" and starts it with Enter.
    void startOwnTask(PracticeWindow *practice, const QString &task);
    // The pupil's way: a press at a height of the scene on a rod.
    void pressRod(Window &window, int rod, int y);
    SceneFixture scene;
    ReportRecorder recorder;
};

void PracticeWindowTest::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("ABAKUS_PRACTICE_SEED"), "the tests give the seed");
}

void PracticeWindowTest::init()
{
    ForgetSettings();
    Kind = akEuropean;
    Column.fill(0);
    Upper.fill(0);
}

// Alt+Ü in the abacus window, which the user has clicked into first.
PracticeWindow *PracticeWindowTest::open(Window &window)
{
    return OpenPractice(window.form);
}

void PracticeWindowTest::answer(Window &window, PracticeWindow *practice, std::int64_t number)
{
    const QString digits = QString::number(number);
    if (part<QLineEdit>(practice, "Antwort")->isEnabled()) {
        keys(practice, digits.split(QString(), Qt::SkipEmptyParts).join(' ') + " Return");
        return;
    }
    keys(practice, "Alt+P");
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    window.keys("End");
    for (qsizetype place = 0; place < digits.size(); ++place)
        window.keys(QString(digits[digits.size() - 1 - place]) + " Left");
    window.keys(QStringLiteral("Alt+Ü"));
    QVERIFY(QTest::qWaitForWindowActive(practice));
    keys(practice, "Return");
}

// Answers the round's tasks right from the open one on, and moves on.
void PracticeWindowTest::finishRound(Window &window, PracticeWindow *practice,
                                     PracticeRound &expected)
{
    for (;;) {
        answer(window, practice, expected.number());
        QCOMPARE(text(practice, "Rückmeldung"), QString("Richtig!"));
        expected.check(true);
        keys(practice, "Return");
        if (!expected.next())
            return;
    }
}

void PracticeWindowTest::click(QWidget *inWindow)
{
    ClickOn(inWindow);
}

void PracticeWindowTest::keys(QWidget *window, const QString &names)
{
    KeysInto(window, names);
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
    if (window.form.screen()->availableGeometry().width() != 1600)
        QSKIP("run on a screen of 1600 x 900 (practice_window)");
    PracticeWindow *practice = open(window);
    QVERIFY(practice);
    QVERIFY(practice->isVisible());
    QCOMPARE(practice->windowTitle(), QString("Abakus – Üben"));
    QVERIFY(practice->windowFlags() & Qt::Tool);
    QVERIFY(!practice->frameGeometry().intersects(window.form.frameGeometry()));
    QVERIFY(window.form.screen()->availableGeometry().contains(practice->frameGeometry()));
    for (const char *name : {"E7", "S1"})
        QVERIFY(window.part<QWidget>(name)->toolTip().contains(QStringLiteral("Alt+Ü")));
    for (const char *name : {"E7", "S1", "Ueben"})
        QVERIFY(window.part<QWidget>(name)->toolTip().contains(QStringLiteral("F11")));
    for (const char *label : {"Ablesen", "Blitzblick", "Einstellen"})
        QVERIFY(radio(practice, label));
    QCOMPARE(practice->findChild<QCheckBox *>()->text(), QString("Ziffern zeigen"));
    QVERIFY(button(practice, "Prüfen") && button(practice, "Nächste Aufgabe"));
    QCOMPARE(part<QSpinBox>(practice, "Ablesen: Stellen")->maximum(), 10);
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
    QCOMPARE(part<QSpinBox>(practice, "Ablesen: Stellen")->maximum(), 9);
}

// On a screen too narrow for both side by side, the abacus window goes to
// the left edge and the practice window, one control under another, stands
// right of the drawn abacus, their tops in line.
void PracticeWindowTest::narrowBesideTheAbacusOnASmallScreen()
{
    Window window;
    const QRect free = window.form.screen()->availableGeometry();
    if (free.width() >= 1400)
        QSKIP("run on a screen of 1280 x 720 (practice_window_on_1280x720)");
    PracticeWindow *practice = open(window);
    QCOMPARE(window.form.frameGeometry().left(), free.left());
    const int abacusRight =
        window.surface()->mapToGlobal(QPoint(FrameLeft(1008) + FrameWidth, 0)).x();
    QCOMPARE(practice->frameGeometry().left(), abacusRight);
    QCOMPARE(practice->frameGeometry().right(), free.right());
    QCOMPARE(practice->frameGeometry().top(), window.form.frameGeometry().top());
    QVERIFY(free.contains(practice->frameGeometry()));
    const auto below = [&](const char *upper, const char *lower) {
        return radio(practice, lower)->geometry().top() >
               radio(practice, upper)->geometry().bottom();
    };
    QVERIFY(below("Ablesen", "Blitzblick") && below("Blitzblick", "Einstellen"));
    QVERIFY(button(practice, "Nächste Aufgabe")->geometry().top() >
            button(practice, "Prüfen")->geometry().bottom());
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

// Ten tasks of three digits, answered right and wrong by turns, each
// checked and moved on from with Enter. The last check leaves its number,
// digits and marks standing like every other, until the pupil moves on.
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

        const bool right = task % 2 == 1;
        const QString typed = QString::number(right ? number : number + 1);
        QVERIFY(answer->hasFocus());
        keys(practice, typed.split(QString(), Qt::SkipEmptyParts).join(' ') + " Return");
        QCOMPARE(text(practice, "Rückmeldung"),
                 right ? QString("Richtig!") : QString("Nicht ganz."));
        expected.check(right);
        const RodFlags wrong = right ? RodFlags{} : WrongDigits(Kind, number, typed.toStdString());
        QVERIFY(right || !PickedRods(wrong).isEmpty());
        QVERIFY(digitRowInked(window));
        compareBoard(window, true, wrong);
        QVERIFY(!controlsEnabled(window));
        QVERIFY(
            text(practice, "Aufgabe").startsWith(QStringLiteral("Aufgabe %1 von 10").arg(task)));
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
        keys(practice, "Return");
        expected.next();
    }
    QVERIFY(!practice->taskOpen());
    QVERIFY(text(practice, "Stand").startsWith("5 von 10 richtig, in "));
    QVERIFY(controlsEnabled(window));
    QCOMPARE(window.field()->text(), QString("4711"));
    QCOMPARE(RodsText(Column), QString("0 0 0 0 0 0 4 2 1 1"));
    compareBoard(window, true);
    QVERIFY(text(practice, "Aufgabe").startsWith("„Nächste Aufgabe“ beginnt"));
    QVERIFY(recorder.reports.isEmpty());
}

// A stray press, bead key, digit key, undo or screen reader's value leaves
// the number to be read as it is; a screen reader hears the beads, never
// the number or a rod's worth, until the check.
void PracticeWindowTest::readingTaskKeepsItsRodsAndItsSecret()
{
    Window window;
    PracticeWindow *practice = open(window);
    PracticeNumbers numbers(Seed());
    PracticeRound expected(Exercise::Read, 3, numbers);
    click(button(practice, "Nächste Aufgabe"));
    const QString laid = RodsText(Column);
    keys(practice, "Alt+P");
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    window.press(QPoint(RodX(59, 1), European::LowerSlotTop + European::Pitch * 5 + 10));
    window.keys("Up PgUp 7 Left Down 3 Ctrl+Z Ctrl+Y");
    QCOMPARE(RodsText(Column), laid);

    QAccessibleInterface *abacus = QAccessible::queryAccessibleInterface(window.surface());
    QCOMPARE(abacus->text(QAccessible::Value), QString());
    QCOMPARE(abacus->textInterface()->text(0, -1), QString());
    QCOMPARE(abacus->textInterface()->characterCount(), 0);
    QVERIFY(!abacus->valueInterface()->currentValue().isValid());
    QVERIFY(!abacus->valueInterface()->maximumValue().isValid());
    const QString digits = QString::number(expected.number()).rightJustified(10, '0');
    for (int rod = 1; rod <= RodCount; ++rod) {
        QAccessibleInterface *child = abacus->child(rod - 1);
        QVERIFY(!child->valueInterface());
        QCOMPARE(child->text(QAccessible::Value), QString());
        const QString name = child->text(QAccessible::Name);
        QVERIFY2(name.endsWith(" am Balken"), qPrintable(name));
        const int digit = digits[rod - 1].digitValue();
        const QString upper = digit >= 5 ? QStringLiteral("1 obere Perle") : QString();
        const int lower = digit % 5;
        QString beads = lower == 1  ? QStringLiteral("1 untere Perle")
                        : lower > 1 ? QStringLiteral("%1 untere Perlen").arg(lower)
                                    : QString();
        beads = QStringList({upper, beads}).filter(QRegularExpression(".")).join(" und ");
        QCOMPARE(name, RodName(Kind, rod) + ": " +
                           (beads.isEmpty() ? QString("keine Perle") : beads) + " am Balken");
    }
    QCOMPARE(abacus->child(3)->text(QAccessible::Name),
             QString("Stab 4, Millionen: keine Perle am Balken"));

    window.keys(QStringLiteral("Alt+Ü")); // the practice window to the front
    QVERIFY(QTest::qWaitForWindowActive(practice));
    keys(practice,
         QString::number(expected.number()).split(QString(), Qt::SkipEmptyParts).join(' ') +
             " Return");
    QCOMPARE(text(practice, "Rückmeldung"), QString("Richtig!"));
    QCOMPARE(abacus->text(QAccessible::Value), AbacusValue());
    QCOMPARE(abacus->valueInterface()->currentValue().toLongLong(), expected.number());
    QCOMPARE(abacus->child(9)->text(QAccessible::Name), QString("Stab 10, Einer"));
    QVERIFY(abacus->child(9)->valueInterface());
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

// Digit keys and a press set the number, a press undone counts as a move
// too; the digits laid whole are counted apart from the moves of beads,
// beyond any comparison. Then one press, measured against the fewest, and a
// task left wrong on every rod that should hold beads, whose marks a move
// takes away.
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
    QCOMPARE(text(practice, "Aufgabe"),
             QStringLiteral("Aufgabe 1 von 10: Stelle %1\u00A0ein.").arg(number));
    QVERIFY(!part<QLineEdit>(practice, "Antwort")->isEnabled());

    keys(practice, "Alt+P");
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    QVERIFY(window.surface()->hasFocus());
    const QString digits = QString::number(number);
    int laid = 0;
    window.keys("Left Left");
    for (int place = 2; place >= 0; --place) {
        const QChar digit = digits[2 - place];
        window.keys(QString(digit));
        laid += digit != '0';
        if (place > 0)
            window.keys("Right");
    }
    window.press(QPoint(RodX(59, 1), European::LowerSlotTop + European::Pitch * 5 + 10));
    window.keys("Ctrl+Z");

    window.keys(QStringLiteral("Alt+Ü"));
    QVERIFY(QTest::qWaitForWindowActive(practice));
    QVERIFY(button(practice, "Prüfen")->hasFocus());
    keys(practice, "Return");
    QCOMPARE(text(practice, "Rückmeldung"), QString("Richtig!"));
    QCOMPARE(
        text(practice, "Züge"),
        QString("Du hast 2 Züge mit den Perlen gemacht und %1 Ziffern direkt gelegt.").arg(laid));
    compareBoard(window, true);

    keys(practice, "Return"); // the next task
    expected.check(true);
    expected.next();
    window.press(QPoint(RodX(59, 10), European::LowerSlotTop + European::Pitch * 5 + 10));
    QVERIFY(button(practice, "Prüfen")->hasFocus());
    keys(practice, "Return");
    const auto fewest = FewestPresses(akEuropean, AbacusRods{}, expected.number());
    QVERIFY(fewest);
    QCOMPARE(
        text(practice, "Züge"),
        QString("Du hast 1 Zug gebraucht; mit Klicks auf die Perlen ginge es in %1.").arg(*fewest));

    keys(practice, "Return");
    expected.check(false);
    expected.next();
    keys(practice, "Return");
    QCOMPARE(text(practice, "Rückmeldung"), QString("Nicht ganz."));
    QVERIFY(text(practice, "Züge").startsWith("Du hast 0 Züge gebraucht"));
    const RodFlags wrong = WrongRods(akEuropean, expected.number(), AbacusRods::now());
    QVERIFY(!PickedRods(wrong).isEmpty());
    compareBoard(window, true, wrong);
    window.press(QPoint(RodX(59, 10), European::LowerSlotTop + European::Pitch * 5 + 10));
    compareBoard(window, true);
}

// Another count of digits, by a stray arrow key, waits for the next round;
// the round runs on. Another exercise can't be chosen before the round
// ends, and its tooltip says how to end it.
void PracticeWindowTest::changingTheSettingsWaitsForTheNextRound()
{
    Window window;
    window.type("42");
    PracticeWindow *practice = open(window);
    PracticeNumbers numbers(Seed());
    PracticeRound expected(Exercise::Read, 3, numbers);
    click(button(practice, "Nächste Aufgabe"));
    const QString task = text(practice, "Aufgabe");
    keys(practice, "Alt+S Up");
    QCOMPARE(part<QSpinBox>(practice, "Ablesen: Stellen")->value(), 4);
    click(radio(practice, "Einstellen"));
    QVERIFY(radio(practice, "Ablesen")->isChecked());
    QVERIFY(!radio(practice, "Einstellen")->isEnabled());
    QVERIFY(radio(practice, "Einstellen")->toolTip().contains("„Runde beenden“"));
    QVERIFY(practice->taskOpen());
    QVERIFY(!controlsEnabled(window));
    QCOMPARE(text(practice, "Aufgabe"), task);
    QCOMPARE(text(practice, "Hinweis"), QString("Die neue Wahl gilt ab der nächsten Runde."));
    part<QLineEdit>(practice, "Antwort")->setFocus();
    finishRound(window, practice, expected);
    QVERIFY(controlsEnabled(window));
    QCOMPARE(RodsText(Column), QString("0 0 0 0 0 0 0 0 4 2"));
    QCOMPARE(text(practice, "Hinweis"), QString());

    QVERIFY(radio(practice, "Einstellen")->isEnabled());

    keys(practice, "Return"); // a new round, as now chosen
    QVERIFY(practice->taskOpen());
    QVERIFY(RodsText(Column).contains(QRegularExpression("^0 0 0 0 0 0 [1-9] \\d \\d \\d$")));
}

// Unticked, the digit row is not drawn, so that a teacher can set beads for
// the class without the digits.
void PracticeWindowTest::digitRowFollowsTheBoxOutsideATask()
{
    Window window;
    window.type("1234567890");
    PracticeWindow *practice = open(window);
    auto *box = practice->findChild<QCheckBox *>();
    const auto tick = [&] { TickDigitsShown(practice); };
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

// A teacher's hidden digits hide the number in the field too; the field
// still takes what the teacher types.
void PracticeWindowTest::hiddenDigitsHideTheFieldsNumber()
{
    Window window;
    window.type("1234");
    PracticeWindow *practice = open(window);
    TickDigitsShown(practice);
    QCOMPARE(window.field()->echoMode(), QLineEdit::Password);
    QVERIFY(!window.field()->displayText().contains("1234"));
    window.type("567");
    QCOMPARE(window.field()->text(), QString("567"));
    QCOMPARE(AbacusNumber(), qint64(567));
    QVERIFY(!digitRowInked(window));
    TickDigitsShown(practice);
    QCOMPARE(window.field()->echoMode(), QLineEdit::Normal);
    QCOMPARE(window.field()->displayText(), QString("567"));
}

// Closed (Alt+F4), hidden by Alt+Ü, the window keeps its round, and a
// number still to be read its secret; reopened, it goes on where the
// pupil was. Outside a task to read, hiding it brings the digits back.
void PracticeWindowTest::hidingTheWindowKeepsTheRound()
{
    Window window;
    window.type("7");
    PracticeWindow *practice = open(window);
    TickDigitsShown(practice);
    QVERIFY(!practice->findChild<QCheckBox *>()->isChecked()); // digits hidden by the teacher
    click(button(practice, "Nächste Aufgabe"));
    const QString task = text(practice, "Aufgabe");
    const QString laid = RodsText(Column);
    QVERIFY(practice->close());
    QVERIFY(!practice->isVisible());
    QVERIFY(practice->taskOpen());
    QVERIFY(!controlsEnabled(window));
    QVERIFY(!digitRowInked(window));
    QCOMPARE(RodsText(Column), laid);

    click(window.part<QPushButton>("Ueben"));
    QVERIFY(practice->isVisible());
    QCOMPARE(text(practice, "Aufgabe"), task);
    QVERIFY(practice->taskOpen());
    keys(practice, "Return"); // an empty answer is asked for again
    QVERIFY(practice->taskOpen());
    PracticeNumbers numbers(Seed());
    PracticeRound expected(Exercise::Read, 3, numbers);
    answer(window, practice, expected.number());
    QCOMPARE(text(practice, "Rückmeldung"), QString("Richtig!"));

    keys(practice, QStringLiteral("Alt+Ü"));
    QVERIFY(!practice->isVisible());
    QVERIFY(digitRowInked(window));
    compareBoard(window, true);
    QVERIFY(!controlsEnabled(window));
    window.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    window.keys(QStringLiteral("Alt+Ü"));
    QVERIFY(practice->isVisible());
    QVERIFY(text(practice, "Aufgabe").startsWith("Aufgabe 1 von 10"));
    QCOMPARE(text(practice, "Rückmeldung"), QString("Richtig!"));
}

// "Üben …" in the bar's free space, clear of its neighbours, reached by Tab
// after the abacus; a click opens the window or brings it to the front,
// during a round too, and never hides it.
void PracticeWindowTest::practiceButtonOpensItAndNeverHidesIt()
{
    Window window;
    auto *practiceButton = window.part<QPushButton>("Ueben");
    QVERIFY(practiceButton);
    QCOMPARE(practiceButton->text(), QString("Üben …"));
    QVERIFY(practiceButton->toolTip().contains(QStringLiteral("Alt+Ü")));
    const QRect at = practiceButton->geometry();
    QVERIFY(at.left() - window.part<QWidget>("R10")->geometry().right() > 8);
    QVERIFY(window.part<QWidget>("S1")->geometry().left() - at.right() > 8);
    QVERIFY(practiceButton->sizeHint().width() <= at.width());
    window.keys("Alt+P Tab");
    QCOMPARE(window.form.focusWidget(), practiceButton);
    window.keys("Shift+Tab");
    QCOMPARE(window.form.focusWidget(), window.surface());

    window.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    click(practiceButton);
    PracticeWindow *practice = FindPracticeWindow();
    QVERIFY(practice && practice->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(practice));
    click(button(practice, "Nächste Aufgabe"));
    QVERIFY(practiceButton->isEnabled());
    click(practiceButton);
    QVERIFY(practice->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(practice));
    QVERIFY(practice->taskOpen());
}

// A pupil with the mouse has chosen a kind, opens practice (by the
// teacher's Alt+Ü) and starts a round while the kind button has the
// abacus window's keyboard; the abacus does not take it, and a click on
// the abacus shows no ring.
void PracticeWindowTest::startingARoundLeavesTheAbacusWithoutTheKeyboard()
{
    Window window;
    QTest::mouseClick(window.part<QRadioButton>("R9"), Qt::LeftButton);
    QTest::mouseClick(window.part<QRadioButton>("R8"), Qt::LeftButton);
    QCOMPARE(window.form.focusWidget(), window.part<QWidget>("R8"));
    PracticeWindow *practice = open(window);
    QVERIFY(practice);
    click(button(practice, "Nächste Aufgabe"));
    QVERIFY(!window.surface()->hasFocus());
    QVERIFY(window.form.focusWidget() != window.surface());
    window.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    window.press(QPoint(RodX(59, 10), European::LowerSlotTop + European::Pitch * 5 + 10));
    QVERIFY(!window.surface()->hasFocus());
    compareBoard(window, false);
}

void PracticeWindowTest::theKeyboardGoesStraightToTheTask_data()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<QString>("worksIn");
    QTest::addColumn<QString>("told");
    QTest::newRow("reading") << "Ablesen"
                             << "Antwort"
                             << "Aufgabe 1 von 10: Lies die Zahl auf dem Abakus ab.";
    QTest::newRow("a flash") << "Blitzblick"
                             << "Antwort"
                             << "Aufgabe 1 von 10: Merke dir die Perlen und schreibe die Zahl auf.";
    QTest::newRow("setting") << "Einstellen"
                             << "Prüfen"
                             << "Aufgabe 1 von 10: Stelle %1 ein.";
}

// Where the pupil works carries the task, which a screen reader speaks as
// the keyboard arrives; no other control takes the keyboard on the way.
void PracticeWindowTest::theKeyboardGoesStraightToTheTask()
{
    QFETCH(QString, exercise);
    QFETCH(QString, worksIn);
    QFETCH(QString, told);
    Window window;
    PracticeWindow *practice = open(window);
    click(radio(practice, exercise));
    button(practice, "Nächste Aufgabe")->setFocus();
    QStringList reached;
    const auto watch =
        connect(qApp, &QApplication::focusChanged, this, [&](QWidget *, QWidget *now) {
            if (now)
                reached << now->accessibleName() + now->property("text").toString();
        });
    keys(practice, "Return");
    disconnect(watch);
    PracticeNumbers numbers(Seed());
    const std::int64_t number = PracticeRound(Exercise::Set, 3, numbers).number();
    QCOMPARE(reached, QStringList{worksIn});
    QWidget *work = practice->focusWidget();
    QCOMPARE(work->accessibleDescription(), told.contains("%1") ? told.arg(number) : told);
    QCOMPARE(QAccessible::queryAccessibleInterface(work)->text(QAccessible::Description),
             work->accessibleDescription());
}

void PracticeWindowTest::disabledControlsAcceptNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::newRow("number field") << "abacus"
                                  << "E7";
    QTest::newRow("european button") << "abacus"
                                     << "R8";
    QTest::newRow("schoty button") << "abacus"
                                   << "R10";
    QTest::newRow("animation button") << "abacus"
                                      << "S1";
    QTest::newRow("answer field") << "practice"
                                  << "Antwort";
    QTest::newRow("check button") << "practice"
                                  << "Prüfen";
    QTest::newRow("next button") << "practice"
                                 << "Nächste Aufgabe";
    QTest::newRow("own task field") << "practice"
                                    << "Eigene Aufgabe";
}

// During a task of setting, a disabled control takes no action, no value
// and no text from a screen reader: the task's number typed into the
// disabled field lays nothing, and "Prüfen" finds the rods still at 0.
void PracticeWindowTest::disabledControlsAcceptNothing()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    Window abacusWindow;
    PracticeWindow *practice = open(abacusWindow);
    click(radio(practice, "Einstellen"));
    click(button(practice, "Nächste Aufgabe"));
    if (control == "Prüfen")
        keys(practice, "Return"); // checked: Prüfen is disabled until the next task
    QWidget *target = nullptr;
    QWidget *in = window == "abacus" ? static_cast<QWidget *>(&abacusWindow.form) : practice;
    for (QWidget *candidate : in->findChildren<QWidget *>())
        if (candidate->objectName() == control || candidate->accessibleName() == control ||
            candidate->property("text").toString() == control)
            target = candidate;
    QVERIFY(target);
    QVERIFY(!target->isEnabled());
    PracticeNumbers numbers(Seed());
    PracticeRound expected(Exercise::Set, 3, numbers);
    const QString number = QString::number(expected.number());

    const auto state = [&] {
        return RodsText(Column) + '|' + target->property("text").toString() + '|' +
               target->property("checked").toString() + '|' +
               target->property("currentIndex").toString() + '|' +
               QString::number(QApplication::topLevelWidgets().size()) + '|' +
               text(practice, "Aufgabe") + '|' + text(practice, "Rückmeldung");
    };
    const QString before = state();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(target);
    QVERIFY(accessible);
    accessible->setText(QAccessible::Value, number);
    if (QAccessibleEditableTextInterface *editable = accessible->editableTextInterface()) {
        editable->replaceText(0, accessible->textInterface()->characterCount(), number);
        editable->insertText(0, number);
        editable->deleteText(0, 1);
    }
    if (QAccessibleValueInterface *value = accessible->valueInterface())
        value->setCurrentValue(1);
    if (QAccessibleActionInterface *actions = accessible->actionInterface())
        for (const QString &action : actions->actionNames())
            if (action != QAccessibleActionInterface::setFocusAction())
                actions->doAction(action);
    QTest::qWait(200); // an animated click would land by now
    QCOMPARE(state(), before);
    QVERIFY(!accessible->state().editable);
}

void PracticeWindowTest::noControlIsSmallerThanItNeeds_data()
{
    QTest::addColumn<QString>("exercise");
    QTest::newRow("reading") << "Ablesen";
    QTest::newRow("flashing") << "Blitzblick";
    QTest::newRow("setting") << "Einstellen";
    QTest::newRow("sums") << "Rechnen";
}

// With ten digits and every text shown, each control and text has at least
// the room it asks for.
void PracticeWindowTest::noControlIsSmallerThanItNeeds()
{
    QFETCH(QString, exercise);
    Window window;
    PracticeWindow *practice = open(window);
    click(radio(practice, exercise));
    keys(practice, "Alt+S PgUp");
    QCOMPARE(part<QSpinBox>(practice, exercise + ": Stellen")->value(), 10);
    QCOMPARE(CutInPractice(practice), QString());
    click(button(practice, "Nächste Aufgabe"));
    QTest::qWait(50);
    QCOMPARE(CutInPractice(practice), QString());
    keys(practice, "Return");
    keys(practice, "Return");
    QTest::qWait(50);
    QCOMPARE(CutInPractice(practice), QString());
    QCOMPARE(text(practice, "Aufgabe").count('\n'), 0);
}

QTEST_MAIN(PracticeWindowTest)
#include "tst_practice_window.moc"

void PracticeWindowTest::compareMarkedBoard(Window &window)
{
    AbacusSurface *board = AbacusSurface::of(window.surface());
    SceneMarks marks = PracticeMarks(*board);
    marks.digitRow = digitRowInked(window);
    if (window.surface()->hasFocus())
        marks.cursorRod = board->currentRod();
    QCOMPARE(window.shown(), window.expectedScene(scene, marks));
}

void PracticeWindowTest::startOwnTask(PracticeWindow *practice, const QString &task)
{
    auto *field = part<QLineEdit>(practice, "Eigene Aufgabe");
    keys(practice, "Alt+U");
    QVERIFY(field->hasFocus());
    keys(practice, "Ctrl+A"); // over the last one
    TypeInto(practice->windowHandle(), task);
    QCOMPARE(field->text(), task);
    keys(practice, "Return");
}

void PracticeWindowTest::pressRod(Window &window, int rod, int y)
{
    window.press(QPoint(RodX(FrameLeft(window.surface()->width()), rod), y));
}

// A sum of the round done with presses, as a pupil who knows the steps
// does them; on the way a rod outside the step is moved and put back, and
// "Prüfen" is asked mid-step. Every picture is a whole redraw's.
void PracticeWindowTest::aSumByPressesStepByStep()
{
    Window window;
    PracticeWindow *practice = open(window);
    click(radio(practice, "Rechnen"));
    part<QComboBox>(practice, "Zehnerübergang")->setCurrentIndex(2); // "mit"
    ArithmeticTasks tasks(Seed());
    const auto task = tasks.next(akEuropean, Operations::Plus, TenCrossing::With, 3);
    QVERIFY(task);
    click(button(practice, "Nächste Aufgabe"));
    QCOMPARE(
        text(practice, "Aufgabe"),
        QStringLiteral("Aufgabe 1 von 10: Rechne %1 + %2.").arg(task->first).arg(task->second));
    QCOMPARE(AbacusNumber(), task->first);
    QVERIFY(!controlsEnabled(window));
    QVERIFY(button(practice, "Prüfen")->hasFocus());
    ArithmeticWork work(akEuropean, *task, PlaceOrder::UnitsFirst, AbacusRods::now());
    QVERIFY(work.stepCount() >= 3);
    compareMarkedBoard(window);

    // Rod 1 is in no step of a sum of three digits.
    pressRod(window, 1, European::LowerSlotTop + European::Pitch * 5 + 10);
    QVERIFY(AbacusSurface::of(window.surface())->markedWrong(1));
    QCOMPARE(text(practice, "Rückmeldung"),
             QString("Stab 1 (Milliarden) gehört nicht zu diesem Schritt: stelle ihn zurück auf "
                     "0."));
    compareMarkedBoard(window);
    keys(practice, "Alt+P");
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    window.keys("Ctrl+Z");
    QVERIFY(!AbacusSurface::of(window.surface())->markedWrong(1));
    QCOMPARE(text(practice, "Rückmeldung"), QString());
    compareMarkedBoard(window);
    window.keys(QStringLiteral("Alt+Ü"));
    QVERIFY(QTest::qWaitForWindowActive(practice));

    bool checkedMidStep = false;
    while (!work.done()) {
        const QString line =
            QStringLiteral("Schritt %1 von %2: ").arg(work.stepNumber()).arg(work.stepCount()) +
            QString::fromStdString(StepSentence(*work.step(), Operation::Plus));
        QCOMPARE(text(practice, "Schritt"), line);
        const auto press = work.nextPress(AbacusRods::now());
        QVERIFY(press);
        pressRod(window, press->rod, press->y);
        work.follow(AbacusRods::now());
        compareMarkedBoard(window);
        if (!checkedMidStep && !work.done() && work.check(AbacusRods::now()).notYet[10]) {
            checkedMidStep = true;
            click(button(practice, "Prüfen"));
            QVERIFY2(text(practice, "Rückmeldung").startsWith("Noch nicht: Stab 10 (Einer) muss "),
                     qPrintable(text(practice, "Rückmeldung")));
            // Not wrong, only unfinished: marked and named so.
            QVERIFY(AbacusSurface::of(window.surface())->markedNotYet(10));
            QVERIFY(!AbacusSurface::of(window.surface())->markedWrong(10));
            QVERIFY(QAccessible::queryAccessibleInterface(window.surface())
                        ->child(RodCount - 1)
                        ->text(QAccessible::Name)
                        .contains(", noch nicht"));
            compareMarkedBoard(window);
        }
    }
    QVERIFY(checkedMidStep);
    QCOMPARE(AbacusNumber(), task->first + task->second);
    QCOMPARE(text(practice, "Rückmeldung"), QString("Richtig!"));
    QCOMPARE(text(practice, "Schritt"), QString());
    QVERIFY(button(practice, "Nächste Aufgabe")->hasFocus());
    QCOMPARE(text(practice, "Stand"), QString("Aufgabe 1 von 10, bisher 1 ohne Hilfe"));
    compareMarkedBoard(window);
}

// A teacher's own sum, worked with bead keys and digit keys on the abacus;
// each step is heard on the rods. The sum done, "Nächste Aufgabe" has the
// keyboard and gives the board back.
void PracticeWindowTest::aSumOfOnesOwnByKeys()
{
    Window window;
    PracticeWindow *practice = open(window);
    startOwnTask(practice, "64 - 28");
    QCOMPARE(text(practice, "Aufgabe"), QString("Eigene Aufgabe: Rechne 64 \u2212 28."));
    QVERIFY(!part<QLineEdit>(practice, "Eigene Aufgabe")->isEnabled());
    QVERIFY(!controlsEnabled(window));
    QCOMPARE(AbacusNumber(), 64);
    QAccessibleInterface *units =
        QAccessible::queryAccessibleInterface(window.surface())->child(RodCount - 1);
    const auto heard = [&] { return units->text(QAccessible::Description); };
    QCOMPARE(heard(), QString("Schritt 1 von 4: Zehnerübergang: nimm erst die 4 Einer weg, "
                              "die da sind."));
    QCOMPARE(text(practice, "Schritt"), heard());

    keys(practice, "Alt+P");
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    window.keys("End 0");
    QCOMPARE(heard(), QString("Schritt 2 von 4: Entbündeln: nimm 1 Zehner weg und lege dafür 10 "
                              "Einer dazu."));
    QVERIFY(units->text(QAccessible::Name).endsWith(", dieser Schritt"));
    window.keys("Left 5 Right PgUp Up Up Up Up Up");
    QCOMPARE(heard(), QString("Schritt 3 von 4: Nimm die übrigen 4 Einer weg."));
    compareMarkedBoard(window);
    window.keys("6");
    // The step is heard on its own rods only, not on every rod passed.
    QAccessibleInterface *tens =
        QAccessible::queryAccessibleInterface(window.surface())->child(RodCount - 2);
    QCOMPARE(tens->text(QAccessible::Description), QString("Schritt 4 von 4: Nimm 2 Zehner weg."));
    QCOMPARE(heard(), QString());
    window.keys("Left 3");
    QCOMPARE(AbacusNumber(), 36);
    QCOMPARE(heard(), QString());
    QVERIFY(QTest::qWaitForWindowActive(practice));
    QVERIFY(button(practice, "Nächste Aufgabe")->hasFocus());
    QCOMPARE(text(practice, "Rückmeldung"), QString("Richtig!"));
    QCOMPARE(text(practice, "Stand"), QString());
    compareMarkedBoard(window);

    keys(practice, "Return");
    QVERIFY(controlsEnabled(window));
    QVERIFY(part<QLineEdit>(practice, "Eigene Aufgabe")->isEnabled());
    QCOMPARE(text(practice, "Aufgabe"),
             QString("„Nächste Aufgabe“ beginnt eine Runde von 10 Aufgaben."));
}

// The result laid digit by digit counts, whatever steps were skipped.
void PracticeWindowTest::theResultLaidAtOnceIsRight()
{
    Window window;
    PracticeWindow *practice = open(window);
    startOwnTask(practice, "347+85");
    QCOMPARE(text(practice, "Aufgabe"), QString("Eigene Aufgabe: Rechne 347 + 85."));
    keys(practice, "Alt+P");
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    window.keys("End 2 Left 3");
    QVERIFY(text(practice, "Schritt").startsWith("Schritt "));
    window.keys("Left 4");
    QCOMPARE(text(practice, "Rückmeldung"), QString("Richtig!"));
    QVERIFY(QTest::qWaitForWindowActive(practice));
    compareMarkedBoard(window);
}

void PracticeWindowTest::ownTasksThatAreNoTasks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("told");
    const QString notATask = "Das ist keine Aufgabe. Schreibe zum Beispiel „347 + 85“ oder "
                             "„64 - 28“.";
    QTest::newRow("no second number") << "347 +" << notATask;
    QTest::newRow("a times sign") << "6 * 7" << notATask;
    QTest::newRow("empty") << "" << notATask;
    QTest::newRow("below zero") << "28 \u2212 64"
                                << "Das Ergebnis wäre kleiner als 0. Die erste Zahl muss "
                                   "mindestens so groß sein wie die zweite.";
    QTest::newRow("too large") << "9999999999 + 1"
                               << "Das passt nicht auf den Abakus: Zahlen und Ergebnis dürfen "
                                  "höchstens 10 Stellen haben.";
}

// A text that is no sum, or whose result does not fit, is answered in the
// window; nothing else changes.
void PracticeWindowTest::ownTasksThatAreNoTasks()
{
    QFETCH(QString, typed);
    QFETCH(QString, told);
    Window window;
    window.field()->setText("125");
    PracticeWindow *practice = open(window);
    const QString laid = RodsText(Column);
    startOwnTask(practice, typed);
    QCOMPARE(text(practice, "Rückmeldung"), told);
    QCOMPARE(RodsText(Column), laid);
    QVERIFY(controlsEnabled(window));
    QVERIFY(part<QLineEdit>(practice, "Eigene Aufgabe")->isEnabled());
    QCOMPARE(text(practice, "Schritt"), QString());
}

// "Zeigen" does the step press by press on a timer, the pupil's presses
// ignored meanwhile; each picture on the way is a whole redraw's. The sum
// then counts as done with help.
void PracticeWindowTest::showingAStepPressByPress()
{
    Window window;
    PracticeWindow *practice = open(window);
    click(radio(practice, "Rechnen"));
    part<QComboBox>(practice, "Zehnerübergang")->setCurrentIndex(2); // "mit"
    click(button(practice, "Nächste Aufgabe"));
    AbacusSurface *board = AbacusSurface::of(window.surface());
    int presses = 0;
    connect(board, &AbacusSurface::beadsMoved, this, [&] {
        ++presses;
        compareMarkedBoard(window);
    });
    QVERIFY(text(practice, "Schritt").startsWith("Schritt 1 von "));
    QAccessibleInterface *units =
        QAccessible::queryAccessibleInterface(window.surface())->child(RodCount - 1);
    const auto done = [&] { return text(practice, "Rückmeldung") == "Richtig!"; };
    bool triedDuring = false;
    while (!done()) {
        const QString step = text(practice, "Schritt");
        const int before = presses;
        click(button(practice, "Zeigen"));
        QCOMPARE(presses, before + 1); // the first press at once
        if (!triedDuring && !done()) { // the step's sentence stands while it is shown
            QCOMPARE(text(practice, "Schritt"), step);
            triedDuring = true;
            const QString during = RodsText(Column);
            pressRod(window, 1, European::LowerSlotTop + European::Pitch * 5 + 10);
            units->valueInterface()->setCurrentValue(3);
            QCOMPARE(RodsText(Column), during);
            QCOMPARE(text(practice, "Rückmeldung"), QString("Warte, bis „Zeigen“ fertig ist."));
        }
        QTRY_VERIFY(done() || text(practice, "Schritt") != step);
    }
    QVERIFY(triedDuring);
    QVERIFY(presses > 2);
    QCOMPARE(text(practice, "Züge"), QString("Mit Hilfe von „Zeigen“."));
    QCOMPARE(text(practice, "Stand"), QString("Aufgabe 1 von 10, bisher 0 ohne Hilfe"));
    const QString after = RodsText(Column);
    pressRod(window, 1, European::LowerSlotTop + European::Pitch * 5 + 10);
    QVERIFY(RodsText(Column) != after); // the beads are free again
}

// Minus across a ten needs two digits; where the settings allow no task, no
// round begins.
void PracticeWindowTest::sumSettingsThatAllowNoTask()
{
    Window window;
    PracticeWindow *practice = open(window);
    click(radio(practice, "Rechnen"));
    part<QComboBox>(practice, "Rechenart")->setCurrentIndex(1);
    part<QComboBox>(practice, "Zehnerübergang")->setCurrentIndex(2);
    part<QSpinBox>(practice, "Rechnen: Stellen")->setValue(1);
    click(button(practice, "Nächste Aufgabe"));
    QCOMPARE(text(practice, "Rückmeldung"),
             QString("Mit diesen Einstellungen gibt es keine Aufgabe: Minus mit Zehnerübergang "
                     "braucht mindestens 2 Stellen."));
    QVERIFY(controlsEnabled(window));
    QCOMPARE(text(practice, "Stand"), QString());
    part<QSpinBox>(practice, "Rechnen: Stellen")->setValue(2);
    click(button(practice, "Nächste Aufgabe"));
    QVERIFY(text(practice, "Aufgabe").contains(QChar(0x2212)));
    QVERIFY(!controlsEnabled(window));
}

// Units first on the European abacus and the schoty, the highest place
// first on the soroban, until the user chooses.
void PracticeWindowTest::eachKindIsTaughtInItsOrder()
{
    Window window;
    PracticeWindow *practice = open(window);
    click(radio(practice, "Rechnen"));
    auto *order = part<QComboBox>(practice, "Reihenfolge");
    QCOMPARE(order->currentText(), QString("Einer zuerst"));
    window.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    click(window.part<QWidget>("R9"));
    QCOMPARE(order->currentText(), QString("Höchste Stelle zuerst"));
    click(window.part<QWidget>("R10"));
    QCOMPARE(order->currentText(), QString("Einer zuerst"));
    practice->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(practice));
    click(order);
    keys(practice, "Down Return");
    QCOMPARE(order->currentText(), QString("Höchste Stelle zuerst"));
    click(window.part<QWidget>("R8"));
    QCOMPARE(order->currentText(), QString("Höchste Stelle zuerst"));
}

QStringList PracticeWindowTest::said(PracticeWindow *practice)
{
    QStringList messages;
    auto *announcement = practice->findChild<Announcement *>();
    if (!announcement->property("heard").isValid()) {
        announcement->setProperty("heard", QStringList());
        connect(announcement, &Announcement::said, announcement, [announcement](const QString &m) {
            announcement->setProperty("heard", announcement->property("heard").toStringList() << m);
        });
    }
    return announcement->property("heard").toStringList();
}

void PracticeWindowTest::everyWayARoundEndsShowsAndTellsItsScore_data()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<bool>("early"); // by "Runde beenden" after two tasks
    QTest::addColumn<QString>("score");
    QTest::newRow("sums, the last skipped") << "Rechnen" << false << "0 von 10 ohne Hilfe, in ";
    QTest::newRow("sums, ended early") << "Rechnen" << true << "0 von 1 ohne Hilfe, in ";
    QTest::newRow("reading, ended early") << "Ablesen" << true << "0 von 2 richtig, in ";
}

// Skipping the last sum, or "Runde beenden" at any time, ends the round
// with its score, shown and heard once: said where the keyboard stays, or on
// "Nächste Aufgabe" where it goes on from "Runde beenden"; the controls come
// back.
void PracticeWindowTest::everyWayARoundEndsShowsAndTellsItsScore()
{
    QFETCH(QString, exercise);
    QFETCH(bool, early);
    QFETCH(QString, score);
    Window window;
    PracticeWindow *practice = open(window);
    said(practice);
    click(radio(practice, exercise));
    QVERIFY(!button(practice, "Runde beenden")->isEnabled());
    click(button(practice, "Nächste Aufgabe"));
    QVERIFY(button(practice, "Runde beenden")->isEnabled());
    for (int task = 1; task <= (early ? 2 : TasksInRound); ++task) {
        if (exercise == "Ablesen") {
            keys(practice, "0 Return");
            QCOMPARE(text(practice, "Rückmeldung"), QString("Nicht ganz."));
        }
        if (task < (early ? 2 : TasksInRound) || !early)
            click(button(practice, "Nächste Aufgabe"));
    }
    if (early) { // by the keyboard, which then goes on with the score
        button(practice, "Runde beenden")->setFocus();
        keys(practice, "Return");
        QVERIFY(button(practice, "Nächste Aufgabe")->hasFocus());
        QVERIFY(button(practice, "Nächste Aufgabe")->accessibleDescription().startsWith(score));
    }
    QVERIFY2(text(practice, "Stand").startsWith(score), qPrintable(text(practice, "Stand")));
    QCOMPARE(said(practice).filter(score).size(), early ? 0 : 1);
    QVERIFY(controlsEnabled(window));
    QVERIFY(!button(practice, "Runde beenden")->isEnabled());
    QVERIFY(text(practice, "Aufgabe").startsWith("„Nächste Aufgabe“ beginnt"));
}

// A screen reader hears, once each and without the keyboard moving, the
// next step while the pupil stays on a rod, a rod moved outside the step,
// and what "Prüfen" finds; the step's label is named by its sentence, and
// Alt+P goes to the step's first rod.
void PracticeWindowTest::whatChangesWhereThePupilIsIsSaidOnce()
{
    Window window;
    PracticeWindow *practice = open(window);
    said(practice);
    startOwnTask(practice, "12 + 30");
    QCOMPARE(said(practice), QStringList());
    QAccessibleInterface *label =
        QAccessible::queryAccessibleInterface(part<QLabel>(practice, "Schritt"));
    QCOMPARE(label->text(QAccessible::Name), QString("Schritt 1 von 1: Lege 3 Zehner dazu."));
    keys(practice, "Alt+P");
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    AbacusSurface *board = AbacusSurface::of(window.surface());
    QCOMPARE(board->currentRod(), 9);
    window.keys("Left Up");
    const QString outside =
        "Stab 8 (Hunderter) gehört nicht zu diesem Schritt: stelle ihn zurück auf 0.";
    QCOMPARE(said(practice), QStringList{outside});
    window.keys("Down Right Up");
    window.keys(QStringLiteral("Alt+Ü"));
    QVERIFY(QTest::qWaitForWindowActive(practice));
    click(button(practice, "Prüfen"));
    const QString notYet = "Noch nicht: Stab 9 (Zehner) muss 4 zeigen.";
    QCOMPARE(said(practice), (QStringList{outside, notYet}));
    QVERIFY(board->markedNotYet(9) && !board->markedWrong(9));
    auto *announcement = practice->findChild<Announcement *>();
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(announcement);
    QCOMPARE(spoken->role(), QAccessible::Notification);
    QCOMPARE(spoken->text(QAccessible::Name), notYet);
    QVERIFY(announcement->isVisible());

    // A sum of several steps: the next one is said as it opens.
    click(button(practice, "Nächste Aufgabe"));
    startOwnTask(practice, "7 + 5");
    keys(practice, "Alt+P");
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    QCOMPARE(board->currentRod(), 10);
    window.keys("Up Up Up");
    const QString bundle = "Schritt 2 von 3: Bündeln: schiebe die 10 Einer zurück und lege dafür "
                           "1 Zehner dazu.";
    QCOMPARE(said(practice).mid(2), QStringList{bundle});
    QCOMPARE(label->text(QAccessible::Name), bundle);
}

// 7 + 5 by keys: filling the units opens "Bündeln"; Ctrl+Z opens the fill
// again, with its marks and sentence, and nothing marked wrong.
void PracticeWindowTest::undoIntoAnEarlierStepOpensIt()
{
    Window window;
    PracticeWindow *practice = open(window);
    startOwnTask(practice, "7 + 5");
    keys(practice, "Alt+P");
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    window.keys("End Up Up Up");
    QVERIFY(text(practice, "Schritt").startsWith("Schritt 2 von 3: Bündeln"));
    window.keys("Ctrl+Z");
    QCOMPARE(text(practice, "Schritt"),
             QString("Schritt 1 von 3: Zehnerübergang: fülle die Einer auf 10 auf – lege 3 dazu."));
    AbacusSurface *board = AbacusSurface::of(window.surface());
    for (int rod = 1; rod <= RodCount; ++rod) {
        QVERIFY(!board->markedWrong(rod));
        QCOMPARE(board->markedStep(rod), rod == 10);
    }
    QCOMPARE(text(practice, "Rückmeldung"), QString());
    compareMarkedBoard(window);
    window.keys("Up 0 Right 5"); // two steps at once: the tens' 1 and the units' 2 left over
    window.keys("Left 1 Right 2");
    QCOMPARE(text(practice, "Rückmeldung"), QString("Richtig!"));
}

// "Zeigen" shows one step, however often it is clicked; the pupil's keys
// meanwhile are refused with one word, and the step's sentence stands until
// its last bead has landed.
void PracticeWindowTest::zeigenWhileItWorks()
{
    Window window;
    PracticeWindow *practice = open(window);
    said(practice);
    startOwnTask(practice, "7 + 5");
    const QString fill =
        "Schritt 1 von 3: Zehnerübergang: fülle die Einer auf 10 auf – lege 3 dazu.";
    QPushButton *show = button(practice, "Zeigen");
    click(show);
    click(show);
    QCOMPARE(RodWorth(akEuropean, 10), 10); // the one press of the fill, at once
    QCOMPARE(text(practice, "Schritt"), fill);
    keys(practice, "Alt+P");
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    window.keys("Down Down");
    QCOMPARE(RodWorth(akEuropean, 10), 10);
    const QString wait = "Warte, bis „Zeigen“ fertig ist.";
    QCOMPARE(text(practice, "Rückmeldung"), wait);
    QCOMPARE(said(practice), QStringList{wait});
    QTRY_VERIFY(text(practice, "Schritt").startsWith("Schritt 2 von 3: Bündeln"));
    QTest::qWait(1200); // a second step would have pressed by now
    QCOMPARE(RodWorth(akEuropean, 10), 10);
    QVERIFY(text(practice, "Schritt").startsWith("Schritt 2 von 3: Bündeln"));
    QCOMPARE(said(practice).size(), 2);
    window.keys("Down"); // the beads free again
    QCOMPARE(RodWorth(akEuropean, 10), 9);
}

// A teacher's own sums: typed as teachers type them, the next taken at once
// after "Richtig!", 0 as the second number explained, a new order said to
// hold from the next sum, and the digit row hidden at "Richtig!" where the
// teacher hides it.
void PracticeWindowTest::theTeachersOwnTasks()
{
    Window window;
    PracticeWindow *practice = open(window);
    TickDigitsShown(practice);
    startOwnTask(practice, "1.000 \u2013 1");
    QCOMPARE(text(practice, "Aufgabe"), QString("Eigene Aufgabe: Rechne 1000 \u2212 1."));
    auto *order = part<QComboBox>(practice, "Reihenfolge");
    order->setCurrentIndex(1);
    QCOMPARE(text(practice, "Hinweis"),
             QString("Die neue Reihenfolge gilt ab der nächsten Aufgabe."));
    keys(practice, "Alt+P");
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    window.keys("End 9 Left 9 Left 9 Left 0");
    QCOMPARE(text(practice, "Rückmeldung"), QString("Richtig!"));
    QVERIFY(!digitRowInked(window));
    auto *field = part<QLineEdit>(practice, "Eigene Aufgabe");
    QVERIFY(field->isEnabled());
    startOwnTask(practice, "5 + 0");
    QCOMPARE(text(practice, "Aufgabe"), QString("Eigene Aufgabe: Rechne 5 + 0."));
    QCOMPARE(text(practice, "Rückmeldung"), QString("Mit 0 ändert sich nichts. Richtig!"));
}
