// The window as assistive technology sees it, and its keys: the abacus is a
// graphic named after its kind with the digit row as its value, every change
// of either is announced, and the field and the animation are reached from
// the keyboard.

#include "abacus_accessible.h"
#include "abacus_surface.h"
#include "animation_timer.h"
#include "counter.h"
#include "rods_text.h"
#include "window_fixture.h"

#include <limits>

#include <QAccessible>
#include <QRadioButton>
#include <QToolButton>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// An event the abacus sent to assistive technology.
struct ToldEvent {
    // Says whether value below is filled: Record leaves it empty for all types but a value change.
    QAccessible::Event type;
    // Only compared with the abacus or a rod to tell whom the event is about, never followed, so
    // it may outlast its window.
    QObject *object;
    QString value; // of a value change
};

// Global because the update handler is a plain function without a context of its own. It grows
// until a test or init clears it.
QList<ToldEvent> announcements;

// Called by Qt for each event while it is installed. It copies what the tests need, since the
// event itself does not outlive the call.
void Record(QAccessibleEvent *event)
{
    QString value;
    // The type has to be checked before the cast: only a value change event carries a value.
    if (event->type() == QAccessible::ValueChanged)
        value = static_cast<QAccessibleValueChangeEvent *>(event)->value().toString();
    announcements.append({event->type(), event->object(), value});
}

constexpr int Patience = 5000; // ms: far longer than a tick

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void abacusIsAGraphicNamedAfterItsKind_data();
    void abacusIsAGraphicNamedAfterItsKind();
    void everyChangeIsAnnounced_data();
    void everyChangeIsAnnounced();
    void windowHoldsTheAbacusAndTheBarDirectly();
    void rodsAreNamedAfterTheirPlacesAndValuedAtTheirBeads_data();
    void rodsAreNamedAfterTheirPlacesAndValuedAtTheirBeads();
    void settingARodsValueLaysItOrChangesNothing_data();
    void settingARodsValueLaysItOrChangesNothing();
    void rodChangesAndTheRodCursorAreAnnounced();
    void rodsOfAStepAreNamedAndMarked();
    void descriptionNamesTheKeys();
    void fieldIsNamedAndButtonTellsItsState();
    void keyPutsTheFocusInTheFieldWithItsTextSelected();
    void keyTogglesTheAnimationAsAClickDoes();

private:
    // The interface belongs to Qt's own cache, so callers must not delete it.
    QAccessibleInterface *accessible(Window &window, const char *name)
    {
        return QAccessible::queryAccessibleInterface(window.part<QWidget>(name));
    }
    // The number typed, then the kind chosen with the mouse.
    void start(Window &window, const QString &typed, const QString &kindButton)
    {
        window.type(typed);
        QTest::mouseClick(window.part<QRadioButton>(qPrintable(kindButton)), Qt::LeftButton);
    }
    // Sent to the window and not to a widget, so that focus and shortcuts decide where the key
    // goes, as they do for a key really pressed.
    void key(Window &window, QKeyCombination key)
    {
        QTest::keyClick(window.form.windowHandle(), key.key(), key.keyboardModifiers());
    }
    // Lives as long as the test object and so gathers over all tests. A check for no reports
    // speaks for one test only because init empties the list.
    ReportRecorder recorder;
};

// Qt passes events on only while assistive technology is active, as the
// platform tells it; the handler stands in for the technology.
void AccessibilityTest::initTestCase()
{
    QAccessible::installUpdateHandler(Record);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    // If this fails, Qt Test runs none of the tests, which is clearer than each of them missing
    // its events.
    QVERIFY(QAccessible::isActive());
}

// Runs before each table row, not just before each test function, and before the test makes its
// Window. Counter is global, so without the reset a row could start from the number the row before
// it left.
void AccessibilityTest::init()
{
    announcements.clear();
    recorder.reports.clear();
    Counter = 0;
}

void AccessibilityTest::cleanupTestCase()
{
    // Ends the recording, so that events sent while the application closes no longer reach the
    // list.
    QAccessible::installUpdateHandler(nullptr);
}

void AccessibilityTest::abacusIsAGraphicNamedAfterItsKind_data()
{
    QTest::addColumn<QString>("kindButton");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    // The digit row as text, without places that have no label: eleven digits for the European
    // abacus, ten for the soroban, nine for the schoty.
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("number");
    QTest::newRow("european at start, label 0 included") << "R8"
                                                         << "0"
                                                         << "Perlen: Europäischer Abakus"
                                                         << "0 0 0 0 0 0 0 0 0 0 0" << qint64(0);
    QTest::newRow("european, ten digits") << "R8"
                                          << "1234567890"
                                          << "Perlen: Europäischer Abakus"
                                          << "0 1 2 3 4 5 6 7 8 9 0" << qint64(1234567890);
    // The sign stays with its digit in the text, and the number is read as -7.
    QTest::newRow("soroban with a negative digit") << "R9"
                                                   << "-7"
                                                   << "Perlen: Japanischer Soroban"
                                                   << "0 0 0 0 0 0 0 0 0 -7" << qint64(-7);
    // The schoty has nine rods for digits, so the leading 1 of the typed number is lost and the
    // number is 234567890, not what was typed.
    QTest::newRow("schoty, no digit on the quarter wire")
        << "R10"
        << "1234567890"
        << "Perlen: Russischer Stschoty"
        << "2 3 4 5 6 7 8 9 0" << qint64(234567890);
}

// The number the digit row reads as is the value for bridges that carry
// numbers only.
void AccessibilityTest::abacusIsAGraphicNamedAfterItsKind()
{
    QFETCH(QString, kindButton);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(qint64, number);
    Window window;
    start(window, typed, kindButton);
    QAccessibleInterface *abacus = accessible(window, "PB4");
    // Stops the test here when there is no interface, since the lines below go through the
    // pointer.
    QVERIFY(abacus);
    QCOMPARE(abacus->role(), QAccessible::Graphic);
    QCOMPARE(abacus->text(QAccessible::Name), name);
    QCOMPARE(abacus->text(QAccessible::Value), value);
    QVERIFY(abacus->text(QAccessible::Description).endsWith("."));
    QVERIFY(abacus->state().focusable);
    QVERIFY(abacus->textInterface());
    // An end offset of -1 has to reach to the end of the text, so that a client can ask for all of
    // it without knowing its length.
    QCOMPARE(abacus->textInterface()->text(0, -1), value);
    QCOMPARE(abacus->textInterface()->characterCount(), value.size());
    QAccessibleValueInterface *numeric = abacus->valueInterface();
    QVERIFY(numeric);
    QCOMPARE(numeric->currentValue().toLongLong(), number);
    // The range has to hold the current number whatever its sign: the soroban's -7 needs a minimum
    // of -7 or less.
    QVERIFY(numeric->minimumValue().toLongLong() <= number);
    QVERIFY(numeric->maximumValue().toLongLong() >= number);
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(&window.form);
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), QString("Abakus, Soroban und Stschoty"));
}

void AccessibilityTest::everyChangeIsAnnounced_data()
{
    QTest::addColumn<QString>("change");
    // What the event carries: the number the row reads as, such as "7", and not the text of all
    // its digits.
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("renamed");
    QTest::newRow("typing") << "type"
                            << "7" << false;
    QTest::newRow("a press") << "press"
                             << "5" << false;
    // The timer's signal is emitted by hand instead of starting the timer, so there is one tick
    // and no waiting.
    QTest::newRow("a tick") << "tick"
                            << "1" << false;
    // The number stays 0, yet a value change is due, because the row goes from eleven digits to
    // ten. Of the four changes only this one gives the abacus a new name.
    QTest::newRow("a kind switch") << "switch"
                                   << "0" << true;
}

void AccessibilityTest::everyChangeIsAnnounced()
{
    QFETCH(QString, change);
    QFETCH(QString, value);
    QFETCH(bool, renamed);
    Window window;
    // Making the window may send events of its own. From here on only what the change causes is
    // counted.
    announcements.clear();
    if (change == "type")
        window.type("7");
    else if (change == "press")
        QTest::mouseClick(window.form.windowHandle(), Qt::LeftButton, {}, QPoint(862, 600));
    else if (change == "tick")
        emit window.part<AnimationTimer>("Timer1")->timeout();
    else
        QTest::mouseClick(window.part<QRadioButton>("R9"), Qt::LeftButton);

    QObject *abacus = window.surface();
    // Counts events about the abacus alone. The rods are objects of their own and announce their
    // own changes, which would otherwise raise the count.
    const auto told = [&](QAccessible::Event type) {
        return std::count_if(announcements.begin(), announcements.end(), [&](const ToldEvent &a) {
            return a.type == type && a.object == abacus;
        });
    };
    // Exactly one: with none the change goes unheard, with two it may be spoken twice. A failure
    // leaves the test here, so the search below is sure to find an event.
    QCOMPARE(told(QAccessible::ValueChanged), 1);
    const auto last =
        std::find_if(announcements.rbegin(), announcements.rend(), [&](const ToldEvent &a) {
            return a.type == QAccessible::ValueChanged && a.object == abacus;
        });
    QCOMPARE(last->value, value);
    QCOMPARE(told(QAccessible::NameChanged), renamed ? 1 : 0);
}

// No unnamed panels between the window and what it holds; the notification
// it speaks through is among its children, where a screen reader looks for
// what it is told of.
void AccessibilityTest::windowHoldsTheAbacusAndTheBarDirectly()
{
    Window window;
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(&window.form);
    // The order is part of the check: the abacus is child 0, the bar child 1 and the notification
    // child 2.
    QCOMPARE(frame->childCount(), 3);
    QAccessibleInterface *abacus = frame->child(0);
    QAccessibleInterface *bar = frame->child(1);
    QCOMPARE(abacus->object(), window.surface());
    QCOMPARE(bar->role(), QAccessible::ToolBar);
    QCOMPARE(bar->text(QAccessible::Name), QString("Form und Zahl"));
    QCOMPARE(frame->child(2)->role(), QAccessible::Notification);
    for (int index = 0; index < frame->childCount(); ++index) {
        // Going down to a child and asking for its index or its parent must lead back to the same
        // place, as clients walk the tree in both directions.
        QCOMPARE(frame->indexOfChild(frame->child(index)), index);
        QCOMPARE(frame->child(index)->parent()->object(), &window.form);
    }
    QCOMPARE(bar->childCount(), 6);
    for (int index = 0; index < bar->childCount(); ++index) {
        // Each control in the bar needs a name, or a screen reader could tell only its role.
        QVERIFY(!bar->child(index)->text(QAccessible::Name).isEmpty());
        QCOMPARE(bar->child(index)->parent()->object(), bar->object());
    }
}

void AccessibilityTest::rodsAreNamedAfterTheirPlacesAndValuedAtTheirBeads_data()
{
    QTest::addColumn<QString>("kindButton");
    QTest::addColumn<QString>("typed");
    // Joined with "|", because the names themselves contain commas and blanks.
    QTest::addColumn<QString>("names");  // rods 1, 7 and 10
    QTest::addColumn<QString>("worths"); // rods 1 to 10
    // The highest value a rod can hold: 5 + 2 fives = 15 on the European abacus, 9 on the soroban,
    // 10 on the schoty.
    QTest::addColumn<int>("most");
    QTest::newRow("european") << "R8"
                              << "1234567890"
                              << "Stab 1, Milliarden|Stab 7, Tausender|Stab 10, Einer"
                              << "1 2 3 4 5 6 7 8 9 0" << 15;
    QTest::newRow("soroban") << "R9"
                             << "-7"
                             << "Stab 1, Milliarden|Stab 7, Tausender|Stab 10, Einer"
                             << "0 0 0 0 0 0 0 0 0 -7" << 9;
    // With rod 7 not counting, places to its left are worth a tenth of what they are on the other
    // kinds, so rod 1 stands for hundred millions. Rod 7 is named but valued at 0.
    QTest::newRow("schoty") << "R10"
                            << "1234567890"
                            << "Stab 1, Hundertmillionen|Stab 7, Viertelstab, zählt nicht|"
                               "Stab 10, Einer"
                            << "2 3 4 5 6 7 0 8 9 0" << 10;
}

void AccessibilityTest::rodsAreNamedAfterTheirPlacesAndValuedAtTheirBeads()
{
    QFETCH(QString, kindButton);
    QFETCH(QString, typed);
    QFETCH(QString, names);
    QFETCH(QString, worths);
    QFETCH(int, most);
    Window window;
    start(window, typed, kindButton);
    QAccessibleInterface *abacus = accessible(window, "PB4");
    QCOMPARE(abacus->childCount(), 10);
    QStringList shown;
    // The two ends and rod 7, whose name depends most on the kind. Children count from 0 and rods
    // from 1, hence the - 1 here and below.
    for (int rod : {1, 7, 10})
        shown << abacus->child(rod - 1)->text(QAccessible::Name);
    QCOMPARE(shown.join('|'), names);
    const QStringList worth = worths.split(' ');
    for (int rod = 1; rod <= 10; ++rod) {
        QAccessibleInterface *child = abacus->child(rod - 1);
        QCOMPARE(child->role(), QAccessible::Slider);
        QCOMPARE(child->parent()->object(), window.surface());
        QCOMPARE(abacus->indexOfChild(child), rod - 1);
        QAccessibleValueInterface *value = child->valueInterface();
        QCOMPARE(value->currentValue().toInt(), worth[rod - 1].toInt());
        // The minimum is 0 for each rod, also when a negative number is laid: the soroban's rod 10
        // then reports -7 as it stands.
        QCOMPARE(value->minimumValue().toInt(), 0);
        // The quarter wire can hold no value, so its range is 0 to 0.
        QCOMPARE(value->maximumValue().toInt(), kindButton == "R10" && rod == 7 ? 0 : most);
        // In screen coordinates, as accessibility clients expect, which is why the point on the
        // rod is mapped to global before the two are compared.
        const QRect strip = child->rect();
        QVERIFY(strip.contains(
            window.surface()->mapToGlobal(QPoint(Geometry::RodX(59, rod), Geometry::FrameTop))));
        // The middle of a strip must lead back to its own rod, so a neighbour's strip may not take
        // it over.
        QCOMPARE(abacus->childAt(strip.center().x(), strip.center().y()), child);
    }
}

// Any client may send any value: one the rod cannot hold, or not a whole
// number, changes nothing.
void AccessibilityTest::settingARodsValueLaysItOrChangesNothing_data()
{
    QTest::addColumn<QString>("kindButton");
    QTest::addColumn<int>("rod");
    // A QVariant, so that a row can send a double, an int or a text, just as a client might.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("upper");
    const QString zeros = "0 0 0 0 0 0 0 0 0 0";
    // 7 is laid as 2 in Column and 1 five in Upper.
    QTest::newRow("european seven") << "R8" << 10 << QVariant(7.0) << "0 0 0 0 0 0 0 0 0 2"
                                    << "0 0 0 0 0 0 0 0 0 1";
    QTest::newRow("european fifteen, every bead")
        << "R8" << 1 << QVariant(15.0) << "5 0 0 0 0 0 0 0 0 0"
        << "2 0 0 0 0 0 0 0 0 0";
    QTest::newRow("european sixteen refused") << "R8" << 1 << QVariant(16.0) << zeros << zeros;
    QTest::newRow("negative refused") << "R8" << 1 << QVariant(-1.0) << zeros << zeros;
    QTest::newRow("not whole refused") << "R9" << 4 << QVariant(2.5) << zeros << zeros;
    QTest::newRow("not a number refused") << "R9" << 4 << QVariant("x") << zeros << zeros;
    // Infinity has no integer value, so it has to be refused before any conversion to int.
    QTest::newRow("infinity refused")
        << "R9" << 4 << QVariant(std::numeric_limits<double>::infinity()) << zeros << zeros;
    // 4294967296 is 2 to the power of 32, more than an int holds, so the range must be checked
    // before the value is narrowed.
    QTest::newRow("beyond 32 bits refused")
        << "R9" << 4 << QVariant(4294967296.0) << zeros << zeros;
    // Sent as an int where the other numbers are doubles. The soroban lays all 9 in Column.
    QTest::newRow("soroban nine") << "R9" << 4 << QVariant(9) << "0 0 0 9 0 0 0 0 0 0" << zeros;
    // Column keeps the 10 on rod 8, and the carry appears in Upper at rod 6, as rod 7 is passed
    // over.
    QTest::newRow("schoty ten, carried over the quarter wire")
        << "R10" << 8 << QVariant(10.0) << "0 0 0 0 0 0 0 10 0 0"
        << "0 0 0 0 0 1 0 0 0 0";
    QTest::newRow("schoty quarter wire holds nothing")
        << "R10" << 7 << QVariant(3.0) << zeros << zeros;
}

void AccessibilityTest::settingARodsValueLaysItOrChangesNothing()
{
    QFETCH(QString, kindButton);
    QFETCH(int, rod);
    QFETCH(QVariant, value);
    QFETCH(QString, column);
    QFETCH(QString, upper);
    Window window;
    QTest::mouseClick(window.part<QRadioButton>(qPrintable(kindButton)), Qt::LeftButton);
    // Called for its effect and not its result: on the schoty it writes the carries into Upper.
    DigitRow(Kind);
    const QImage before = window.shown();
    // The same call a client's request to set the slider ends in.
    accessible(window, "PB4")->child(rod - 1)->valueInterface()->setCurrentValue(value);
    // Works out the carries again for the beads as they are now. The schoty row expects its 1 at
    // rod 6 of Upper.
    DigitRow(Kind);
    QCOMPARE(RodsText(Column), column);
    QCOMPARE(RodsText(Upper), upper);
    SceneFixture scene;
    // The picture must agree with the beads, so the window is compared with the scene drawn for
    // the present state.
    QCOMPARE(window.shown(), window.expectedScene(scene));
    // Column is all zeros just in the rows where the value is refused, and there the picture must
    // not have changed at all.
    if (column == "0 0 0 0 0 0 0 0 0 0")
        QCOMPARE(window.shown(), before);
    else
        QVERIFY(announcements.size() > 0);
    // A refused value is passed over quietly: nothing is reported for it.
    QVERIFY(recorder.reports.isEmpty());
}

// A rod whose beads change tells its new value; the row tells its new text;
// the keyboard's rod, moved, takes the focus.
void AccessibilityTest::rodChangesAndTheRodCursorAreAnnounced()
{
    Window window;
    window.keys("Alt+P");
    // Each rod has an object of its own, by which its events are told from those of the abacus and
    // of the other rods.
    QObject *units = AccessibleRodObject(window.surface(), 10);
    QObject *tens = AccessibleRodObject(window.surface(), 9);
    const auto told = [&](QAccessible::Event type, QObject *about) {
        return std::count_if(announcements.begin(), announcements.end(), [&](const ToldEvent &a) {
            return a.type == type && a.object == about;
        });
    };
    // Waits, since the focus may arrive only once events are processed. The rod cursor begins on
    // rod 10, the units.
    QTRY_COMPARE(told(QAccessible::Focus, units), 1);
    QVERIFY(accessible(window, "PB4")->child(9)->state().focused);
    QCOMPARE(accessible(window, "PB4")->focusChild()->object(), units);

    announcements.clear();
    // Each Up adds one bead, so the units go to 1 and then 2. Each step is told by the rod and by
    // the abacus as a whole.
    window.keys("Up Up");
    QCOMPARE(told(QAccessible::ValueChanged, units), 2);
    QCOMPARE(announcements.last().value, QString("2"));
    QCOMPARE(told(QAccessible::TextUpdated, window.surface()), 2);
    QCOMPARE(told(QAccessible::ValueChanged, window.surface()), 2);
    // The tens did not change, so they must stay silent.
    QCOMPARE(told(QAccessible::ValueChanged, tens), 0);

    announcements.clear();
    window.keys("Left");
    // Left moves the cursor from rod 10 to rod 9. This focus event is the single entry the list
    // may still have after the Down below.
    QCOMPARE(told(QAccessible::Focus, tens), 1);
    QVERIFY(!accessible(window, "PB4")->child(9)->state().focused);
    window.keys("Down");
    QVERIFY(announcements.size() == 1); // no bead to move: nothing to tell
}

// The rods of the step a pupil works on end their names in ", dieser
// Schritt", told as a change of name, and are marked on the board where they
// changed, as a whole redraw draws them.
void AccessibilityTest::rodsOfAStepAreNamedAndMarked()
{
    Window window;
    window.type("47");
    AbacusSurface *board = AbacusSurface::of(window.surface());
    QVERIFY(board);
    // Typing has been announced by now, and only the names changed by marking are to be counted.
    announcements.clear();
    // Starts with no rod flagged. The index is the rod's number, so 9 and 10 are the tens and
    // units, showing 4 and 7.
    RodFlags step{};
    step[9] = step[10] = true;
    board->markStep(step);
    QAccessibleInterface *abacus = QAccessible::queryAccessibleInterface(window.surface());
    QCOMPARE(abacus->child(9)->text(QAccessible::Name), QString("Stab 10, Einer, dieser Schritt"));
    QCOMPARE(abacus->child(8)->text(QAccessible::Name), QString("Stab 9, Zehner, dieser Schritt"));
    // A rod outside the step keeps its plain name.
    QCOMPARE(abacus->child(7)->text(QAccessible::Name), QString("Stab 8, Hunderter"));
    const auto renamed =
        std::count_if(announcements.begin(), announcements.end(),
                      [](const ToldEvent &a) { return a.type == QAccessible::NameChanged; });
    // Events about any object count here, so the two marked rods must be renamed and nothing else
    // with them.
    QCOMPARE(renamed, 2);
    SceneFixture scene;
    SceneMarks marks;
    marks.step = step;
    QCOMPARE(window.shown(), window.expectedScene(scene, marks));
    // Empty flags take the marks away, and both the name and the picture have to return to what
    // they were.
    board->markStep({});
    QCOMPARE(abacus->child(9)->text(QAccessible::Name), QString("Stab 10, Einer"));
    QCOMPARE(window.shown(), window.expectedScene(scene));
}

void AccessibilityTest::descriptionNamesTheKeys()
{
    Window window;
    // The keys are looked for as a German keyboard names them. A failure prints the one that is
    // missing.
    const QString description = accessible(window, "PB4")->text(QAccessible::Description);
    for (const char *key : {"Alt+P", "Pfeil links", "Pos1", "Ende", "Pfeil hoch", "Bild auf",
                            "Bild ab", "Ziffern", "Strg+Z", "Strg+Umschalt+Z", "Strg+Y", "F11"})
        QVERIFY2(description.contains(QString::fromUtf8(key)), key);
}

void AccessibilityTest::fieldIsNamedAndButtonTellsItsState()
{
    Window window;
    QAccessibleInterface *field = accessible(window, "E7");
    QCOMPARE(field->text(QAccessible::Name), QString("Zahl"));
    QVERIFY(!field->text(QAccessible::Description).isEmpty());
    QCOMPARE(field->text(QAccessible::Value), QString("0"));
    QAccessibleInterface *button = accessible(window, "S1");
    // state() is asked for anew each time, so the same interface has to follow the button through
    // both clicks.
    QVERIFY(button->state().checkable);
    QVERIFY(!button->state().checked);
    QTest::mouseClick(window.part<QToolButton>("S1"), Qt::LeftButton);
    QVERIFY(button->state().checked);
    QTest::mouseClick(window.part<QToolButton>("S1"), Qt::LeftButton);
    QVERIFY(!button->state().checked);
}

void AccessibilityTest::keyPutsTheFocusInTheFieldWithItsTextSelected()
{
    Window window;
    // Puts the focus elsewhere first, so that the key really has to move it.
    window.part<QRadioButton>("R9")->setFocus();
    window.field()->setFullText("1234");
    key(window, Qt::ALT | Qt::Key_Z);
    QVERIFY(window.field()->hasFocus());
    QCOMPARE(window.field()->selectedText(), QString("1234"));
    // The key goes to the window and not to the field, so it proves the focus as well. It replaces
    // the selected text: without the selection, 1234 would still be there.
    QTest::keyClick(window.form.windowHandle(), Qt::Key_7);
    QCOMPARE(window.field()->text(), QString("7"));
    QVERIFY(window.field()->toolTip().contains("Alt+Z"));
}

// The button moves, then counting starts from the field's number, ticks,
// and stops at the next press of the key.
void AccessibilityTest::keyTogglesTheAnimationAsAClickDoes()
{
    Window window;
    window.type("5");
    auto *button = window.part<QToolButton>("S1");
    auto *timer = window.part<AnimationTimer>("Timer1");
    key(window, Qt::ALT | Qt::Key_A);
    QVERIFY(button->isChecked());
    QVERIFY(timer->isEnabled());
    // Counting takes over the number in the field, so the first tick leads to 6.
    QCOMPARE(Counter, 5);
    // Here the real timer runs, and the wait lets events through until the field shows 6 or the
    // time is up.
    QTRY_COMPARE_WITH_TIMEOUT(window.field()->text(), QString("6"), Patience);
    // The timer has to be stopped by the same key, and the button must come up with it.
    key(window, Qt::ALT | Qt::Key_A);
    QVERIFY(!button->isChecked());
    QVERIFY(!timer->isEnabled());
    QVERIFY(button->toolTip().contains("Alt+A"));
    QVERIFY(recorder.reports.isEmpty());
}

// Brings up a full application, as the windows and their widgets need one.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
