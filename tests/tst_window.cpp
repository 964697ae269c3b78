/*
 * Drives the abacus window with synthetic key and mouse events and checks what comes of them in
 * three places: the text of its number field, the global state Kind, Column and Upper, and the
 * pixels on the screen. Tests that need a visible window build a new one, act on it, and compare
 * the picture it holds with one that a SceneFixture draws from the same globals. Since those
 * globals outlive a window, init() has to reset them before a test starts. Error reports are
 * collected in a list meanwhile, because a modal message box would hold the test up until somebody
 * closed it.
 */
#include "readable_text.h"
#include "rods_text.h"
#include "scene_fixture.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// QTest::addColumn and QFETCH carry table values through Qt's metatype system, so the kind is
// declared to it before a table uses it as a column.
Q_DECLARE_METATYPE(TAbacusKind)

class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void startsWithTheEuropeanAbacusAtZero();
    // Qt Test pairs a slot with the one of the same name plus "_data" and runs it once for each
    // row added there. Rename both together, or the test loses its table.
    void componentsAreLaidOutAsDescribed_data();
    void componentsAreLaidOutAsDescribed();
    void windowIsFixedWithItsTitleFontAndIcon();
    void textReadsOnEveryDesktopScheme_data();
    void textReadsOnEveryDesktopScheme();
    void typingShowsTheNumberAtOnce();
    void typingIsLimitedToTenCharacters();
    void typingLimitCutsOnlyWhatTheEditInserted_data();
    void typingLimitCutsOnlyWhatTheEditInserted();
    void deletingTheTextShowsZero();
    void choosingAKindShowsTheNumberOnIt_data();
    void choosingAKindShowsTheNumberOnIt();
    void clickOnTheCheckedKindAppliesNothing();
    void pressesMoveBeads_data();
    void pressesMoveBeads();
    void pressesOnBandEdgesActOnTheRightRodAndSlot_data();
    void pressesOnBandEdgesActOnTheRightRodAndSlot();
    void pressOnTheBarChangesNothing();
    void pressAfterAKindLeftUnlaidDrawsTheWholeScene();
    void paintOffTheScreenLeavesTheSurfaceStale();
    void paintBeforeTheFirstShowDrawsNoBeads_data();
    void paintBeforeTheFirstShowDrawsNoBeads();
    void enterIsTakenAndHasNoEffect_data();
    void enterIsTakenAndHasNoEffect();
    void invalidTextIsReportedAtEveryKeystroke();
    void errorReportIsAModalMessageBox();
    void applicationTitle_data();
    void applicationTitle();

private:
    // Sets up and draws the member scene anew at each call, so a result belongs to the state at
    // that moment: call it after the action under test, not before.
    QImage expected(TAbacusKind kind);
    SceneFixture scene;
    ReportRecorder recorder;
    // Refers to the list inside the recorder, which must therefore stay declared above it: members
    // are initialised in the order of their declaration.
    QList<Report> &reports = recorder.reports;
};

// Qt Test calls this before each test function and again before each row of a table, so no row
// sees the beads or reports of the one before.
void WindowTest::init()
{
    Kind = akEuropean;
    Column.fill(0);
    Upper.fill(0);
    reports.clear();
    // The recorder installed itself when it was constructed, but errorReportIsAModalMessageBox()
    // takes it out of use. Without this call the tests after that one would bring up real message
    // boxes and block.
    recorder.install();
}

// The scene for the current state with the kind's pictures, as a window
// should show it.
QImage WindowTest::expected(TAbacusKind kind)
{
    scene.ratio = qApp->devicePixelRatio();
    scene.show(kind);
    // 711 is the client height of the window: 679 rows of drawing surface and 32 of the bar below
    // it.
    return scene.renderShown(711);
}

void WindowTest::startsWithTheEuropeanAbacusAtZero()
{
    // Leaves a wrong value on the rods on purpose. After init() they are zero anyway, so without
    // this line the comparison with zeros below would pass even if the window never set them.
    Column.fill(7);
    Window window;
    QVERIFY(window.exposed);
    QCOMPARE(Kind, akEuropean);
    QCOMPARE(RodsText(Column), QString("0 0 0 0 0 0 0 0 0 0"));
    QVERIFY(window.part<QRadioButton>("R8")->isChecked());
    QCOMPARE(window.field()->text(), QString("0"));
    QCOMPARE(window.shown(), expected(akEuropean));
    QVERIFY(reports.isEmpty());
}

void WindowTest::componentsAreLaidOutAsDescribed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    // Geometries are in the coordinates of each part's parent. The surface and the bar fill the
    // window without a gap: the bar begins at 679, where the surface ends, and 679 + 32 = 711.
    QTest::newRow("surface") << "PB4" << QRect(0, 0, 1008, 679) << "";
    QTest::newRow("bar") << "P16" << QRect(0, 679, 1008, 32) << "";
    QTest::newRow("european button") << "R8" << QRect(23, 8, 154, 17) << "Europäischer Abakus";
    QTest::newRow("soroban button") << "R9" << QRect(191, 8, 153, 17) << "Japanischer Soroban";
    QTest::newRow("schoty button") << "R10" << QRect(359, 8, 177, 17) << "Russischer Stschoty";
    QTest::newRow("practice button") << "Ueben" << QRect(552, 3, 88, 24) << "Üben …";
    QTest::newRow("animation button") << "S1" << QRect(656, 3, 129, 24) << "Animation ab ";
    QTest::newRow("number field") << "E7" << QRect(802, 3, 70, 21) << "0";
}

void WindowTest::componentsAreLaidOutAsDescribed()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    Window window;
    QWidget *part = window.part<QWidget>(qPrintable(name));
    QVERIFY(part);
    QCOMPARE(part->geometry(), geometry);
    // The text is read as a property, so that radio buttons, tool buttons and the field can share
    // one check without a cast to their classes. Rows without a text, the surface and the bar,
    // skip it.
    if (!text.isEmpty())
        QCOMPARE(part->property("text").toString(), text);
}

void WindowTest::windowIsFixedWithItsTitleFontAndIcon()
{
    Window window;
    QCOMPARE(window.form.windowTitle(), QString("Abakus, Soroban und Stschoty"));
    QCOMPARE(window.form.size(), QSize(1008, 711));
    // Equal minimum and maximum sizes are what keeps a user from resizing the window.
    QCOMPARE(window.form.minimumSize(), window.form.maximumSize());
    // At the screen's pixel ratio, which the tests set with QT_SCALE_FACTOR.
    const qreal ratio = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                            ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                            : 1.0;
    QCOMPARE(window.form.devicePixelRatio(), ratio);
    // The back buffer is measured in device pixels. With a ratio of 1.5 the size must be 1512 by
    // 1067, as 1066.5 is rounded up.
    QCOMPARE(window.wholeWindow().size(), (QSizeF(1008, 711) * ratio).toSize());
    QVERIFY(!(window.form.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QCOMPARE(window.form.font().pixelSize(), 12);
    QCOMPARE(window.form.font().family(), QString("Verdana"));
    QVERIFY(!window.form.windowIcon().isNull());
    // Only the Tab bit is tested here, so the field may still take the focus by a click. The
    // animation button below must take it in no way, so using it leaves the keyboard where it was.
    QCOMPARE(window.field()->focusPolicy() & Qt::TabFocus, 0);
    QCOMPARE(window.part<QToolButton>("S1")->focusPolicy(), Qt::NoFocus);
}

Q_DECLARE_METATYPE(QPalette)

// The bar and the field keep their fixed light colours, so their texts stay
// black; the animation button may take the scheme's colours, as long as its
// caption stands out from its face. The scheme is the application's before
// the window is made, as a desktop's is.
void WindowTest::textReadsOnEveryDesktopScheme_data()
{
    QTest::addColumn<QPalette>("scheme");
    QTest::newRow("light scheme") << QApplication::palette();
    QTest::newRow("dark scheme") << DarkScheme();
}

void WindowTest::textReadsOnEveryDesktopScheme()
{
    QFETCH(QPalette, scheme);
    // The palette belongs to the whole application, so it is kept here and put back at the end for
    // the tests that follow. The inner block destroys the window before that happens.
    const QPalette desktop = QApplication::palette();
    QApplication::setPalette(scheme);
    {
        Window window;
        const QImage shown = window.wholeWindow();
        // Turns a rectangle in a part's own coordinates into device pixels of the window's
        // picture: first to window coordinates, then by the pixel ratio. The text checks index the
        // picture with the result.
        const auto inside = [&](QWidget *part, const QRect &rect) {
            return window.devicePixels(
                QRect(part->mapTo(&window.form, rect.topLeft()), rect.size()));
        };
        const int frame = 3; // the edit's and the button's frames
        QWidget *field = window.field();
        QVERIFY(ShowsBlackText(
            shown, inside(field, field->rect().adjusted(frame, frame, -frame, -frame))));
        for (const char *name : {"R8", "R9", "R10"}) {
            auto *radio = window.part<QRadioButton>(name);
            QStyleOptionButton option;
            option.initFrom(radio);
            // The style is asked where the caption lies, so that the round indicator beside it is
            // left out. Its pixels would otherwise be judged as if they were text.
            const QRect caption =
                radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            QVERIFY2(ShowsBlackText(shown, inside(radio, caption)), name);
        }
        QWidget *button = window.part<QWidget>("S1");
        const double contrast = TextContrast(
            shown, inside(button, button->rect().adjusted(frame, frame, -frame, -frame)));
        QVERIFY2(contrast >= 4.5, qPrintable(QString("caption contrast %1").arg(contrast)));
    }
    QApplication::setPalette(desktop);
}

void WindowTest::typingShowsTheNumberAtOnce()
{
    Window window;
    window.type("12");
    QCOMPARE(RodsText(Column), QString("0 0 0 0 0 0 0 0 1 2"));
    // shown() reads the back buffer without waiting for a repaint, so this holds only if the
    // number is drawn before the key event returns.
    QCOMPARE(window.shown(), expected(akEuropean));
    // These keys go straight to the field because type() would select and replace the "12" already
    // there.
    QTest::keyClicks(window.field(), "34567890");
    // On the European abacus a digit above 5 takes one upper bead worth five and the rest below: 6
    // is 1 in Column and 1 in Upper, 9 is 4 and 1. The digit 5 itself is five lower beads and no
    // upper one.
    QCOMPARE(RodsText(Column), QString("1 2 3 4 5 1 2 3 4 0"));
    QCOMPARE(RodsText(Upper), QString("0 0 0 0 0 1 1 1 1 0"));
    QCOMPARE(window.shown(), expected(akEuropean));
    QVERIFY(reports.isEmpty());
}

void WindowTest::typingIsLimitedToTenCharacters()
{
    Window window;
    // Eleven keys are sent, and the last one must be dropped.
    window.type("12345678901");
    QCOMPARE(window.field()->text(), QString("1234567890"));
    QApplication::clipboard()->setText("987654321012345");
    // One character is in the field and the limit is ten, so nine of the fifteen on the clipboard
    // fit: 5 and 987654321.
    window.field()->setText("5");
    window.field()->end(false);
    QTest::keyClick(window.form.windowHandle(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(window.field()->text(), QString("5987654321"));
    // setFullText() is not held to ten characters, so a longer number can stand in the field. The
    // limit then refuses the added 5, but Backspace must still work and brings the text down to
    // ten digits.
    window.field()->setFullText("10000000000");
    QCOMPARE(window.field()->text(), QString("10000000000"));
    QTest::keyClick(window.field(), Qt::Key_5);
    QCOMPARE(window.field()->text(), QString("10000000000"));
    QTest::keyClick(window.field(), Qt::Key_Backspace);
    QCOMPARE(window.field()->text(), QString("1000000000"));
}

// The field holds a text as a tick leaves it; then keys come through the
// window, each a name as a key sequence writes it ("Home", "Ctrl+V", "5"),
// or an entry of the field's context menu ("menu:&Undo").
void WindowTest::typingLimitCutsOnlyWhatTheEditInserted_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    // An edit may insert only as many characters as leave ten in total, and the text around it
    // stays whole. In "12345", a paste after the 2 has room for five: "67890" of "67890123" goes
    // in, giving 1267890345. A paste over the selected 345 of "1234567890" leaves seven characters
    // standing, so three zeros go in. A cut paste must be a single undo step, apart from the
    // typing before it.
    const struct {
        const char *name, *start, *keys, *clipboard, *text;
    } rows[] = {
        {"digit typed at the start of a full field", "1234567890", "Home 9", "", "1234567890"},
        {"digit typed in the middle of a full field", "1234567890", "Home Right Right Right 9", "",
         "1234567890"},
        {"paste in the middle keeps its first characters", "12345", "Home Right Right Ctrl+V",
         "67890123", "1267890345"},
        {"paste over a selection keeps its first characters", "1234567890",
         "Home Right Right Shift+Right Shift+Right Shift+Right Ctrl+V", "000000", "1200067890"},
        {"paste of a repeated digit over it", "7", "Ctrl+A Ctrl+V", "9223372036854775807",
         "9223372036"},
        {"eleven digits do not grow at the start", "10000000000", "Home 5", "", "10000000000"},
        {"eleven digits may shrink", "10000000000", "End Backspace", "", "1000000000"},
        {"undo of a delete at the start restores eleven digits", "12345678901", "Home Del Ctrl+Z",
         "", "12345678901"},
        {"undo of a removed selection restores eleven digits", "12345678901",
         "End Shift+Left Shift+Left Shift+Left Backspace Ctrl+Z", "", "12345678901"},
        {"redo after undo", "12345678901", "Home Del Ctrl+Z Ctrl+Shift+Z", "", "2345678901"},
        {"undo from the context menu", "12345678901", "Home Del menu:&Undo", "", "12345678901"},
        {"paste from the context menu is cut", "12345", "End menu:&Paste", "678901234",
         "1234567890"},
        {"a refused digit keeps the undo history", "", "1 2 3 4 5 6 7 8 9 1 Home 9 Ctrl+Z", "", ""},
        {"redo after a refused digit", "", "1 2 3 4 5 6 7 8 9 1 Home 9 Ctrl+Z Ctrl+Shift+Z", "",
         "1234567891"},
        {"undo of a cut paste", "12345", "End Ctrl+V Ctrl+Z", "678901234", "12345"},
        {"undo walks back through a cut paste and the typing before it", "",
         "4 2 Ctrl+V Ctrl+Z Ctrl+Z", "99999999999", ""},
        {"undo of a cut paste leaves the typing before it", "", "4 2 Ctrl+V Ctrl+Z", "99999999999",
         "42"},
        {"redo brings back the cut paste", "12345", "End Ctrl+V Ctrl+Z Ctrl+Shift+Z", "678901234",
         "1234567890"},
        {"undo of a paste cut from the context menu", "12345", "End menu:&Paste Ctrl+Z",
         "678901234", "12345"},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.start << row.keys << row.clipboard << row.text;
}

void WindowTest::typingLimitCutsOnlyWhatTheEditInserted()
{
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    Window window;
    QWindow *handle = window.form.windowHandle();
    const QPoint field = window.field()->mapTo(&window.form, window.field()->rect().center());
    // The text and the clipboard are in place before the click that gives the field the focus.
    // That click also moves the cursor into the middle, which is why the rows begin with Home, End
    // or Ctrl+A, or start from an empty field.
    window.field()->setFullText(start);
    QApplication::clipboard()->setText(clipboard);
    QTest::mouseClick(handle, Qt::LeftButton, {}, field);
    QVERIFY(window.field()->hasFocus());
    for (const QString &name : keys.split(' ')) {
        if (name.startsWith("menu:")) {
            // A right click through the window opens the field's context menu, which is then the
            // application's active popup.
            QTest::mouseClick(handle, Qt::RightButton, {}, field);
            QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            const auto entries = menu->actions();
            // mid(5) cuts off "menu:", and the rest is looked up in QLineEdit's own translations,
            // as the menu's captions are. Only the start is compared, since an entry's text may go
            // on with its shortcut after the caption.
            const auto entry = std::find_if(entries.begin(), entries.end(), [&](QAction *action) {
                return action->text().startsWith(QLineEdit::tr(qPrintable(name.mid(5))));
            });
            // A click on a disabled entry would do nothing and show up later as a wrong text, so
            // the entry must be enabled first.
            QVERIFY(entry != entries.end() && (*entry)->isEnabled());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*entry).center());
            continue;
        }
        // A name holds one key press, the first entry of its sequence: "Ctrl+Shift+Z" becomes the
        // key Z with the Ctrl and Shift modifiers.
        const QKeyCombination key = QKeySequence(name)[0];
        QTest::keyClick(handle, key.key(), key.keyboardModifiers());
    }
    QCOMPARE(window.field()->text(), text);
    // The rods are copied before SetNumber() overwrites them with what the final text calls for.
    // For an emptied field toLongLong() gives 0, which is the number the window has to show then.
    const Rods column = Column, upper = Upper;
    SetNumber(Kind, text.toLongLong());
    QCOMPARE(RodsText(column), RodsText(Column));
    QCOMPARE(RodsText(upper), RodsText(Upper));
    QVERIFY(reports.isEmpty());
}

void WindowTest::deletingTheTextShowsZero()
{
    Window window;
    window.type("987");
    // The field must stay empty rather than fill itself with "0", while the rods go to zero and no
    // error is reported.
    window.clearField();
    QCOMPARE(window.field()->text(), QString());
    QCOMPARE(RodsText(Column), QString("0 0 0 0 0 0 0 0 0 0"));
    QCOMPARE(window.shown(), expected(akEuropean));
    QVERIFY(reports.isEmpty());
}

void WindowTest::choosingAKindShowsTheNumberOnIt_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<QString>("column");
    QTest::newRow("soroban by mouse") << "R9" << false << akSoroban << "1 2 3 4 5 6 7 8 9 0";
    // Here 234567 stands on rods 1 to 6 and 890 on rods 8 to 10, so the leading 1 finds no place;
    // rod 7 between them holds 2. On the soroban, Column holds the plain digit, 6 as 6, not split
    // as on the European abacus.
    QTest::newRow("schoty by mouse") << "R10" << false << akStschoty << "2 3 4 5 6 7 2 8 9 0";
    QTest::newRow("soroban by arrow key") << "R9" << true << akSoroban << "1 2 3 4 5 6 7 8 9 0";
}

void WindowTest::choosingAKindShowsTheNumberOnIt()
{
    QFETCH(QString, button);
    QFETCH(bool, byKeyboard);
    QFETCH(TAbacusKind, kind);
    QFETCH(QString, column);
    Window window;
    window.type("1234567890");
    auto *radio = window.part<QRadioButton>(qPrintable(button));
    if (byKeyboard) {
        // Arrow keys move the check within a group of radio buttons, so R8 needs the focus first.
        // One step to the right must both check the next button and apply its kind, with no click.
        window.part<QRadioButton>("R8")->setFocus();
        QTest::keyClick(window.part<QRadioButton>("R8"), Qt::Key_Right);
    } else {
        QTest::mouseClick(radio, Qt::LeftButton);
    }
    QVERIFY(radio->isChecked());
    QCOMPARE(Kind, kind);
    QCOMPARE(RodsText(Column), column);
    QCOMPARE(window.shown(), expected(kind));
}

// With an invalid number in the field, applying a kind brings the report: a
// click on the kind already checked brings none, since it applies nothing.
void WindowTest::clickOnTheCheckedKindAppliesNothing()
{
    Window window;
    window.type("42");
    const QImage before = window.shown();
    window.field()->setFullText("x");
    // Putting "x" into the field brings a report of its own. It is dropped here so that the counts
    // below are those of the clicks.
    reports.clear();
    QTest::mouseClick(window.part<QRadioButton>("R8"), Qt::LeftButton);
    QVERIFY(reports.isEmpty());
    QTest::mouseClick(window.part<QRadioButton>("R9"), Qt::LeftButton);
    QCOMPARE(reports.size(), 1);
    // The kind changes even though the number cannot be read. The rods and the picture do not:
    // they still hold 42 as it was laid on the European abacus.
    QCOMPARE(Kind, akSoroban);
    QCOMPARE(RodsText(Column), QString("0 0 0 0 0 0 0 0 4 2"));
    QCOMPARE(window.shown(), before);
}

void WindowTest::pressesMoveBeads_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("kindButton");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("rod10");
    // 862 is 720 pixels right of the 142 used elsewhere for rod 1, nine rods of 80 pixels, and so
    // lies on rod 10. At height 600 a press on the empty European rod lifts all five lower beads,
    // whichever button is used.
    QTest::newRow("left button") << "0"
                                 << "R8" << Qt::LeftButton << false << QPoint(862, 600) << 5;
    QTest::newRow("right button") << "0"
                                  << "R8" << Qt::RightButton << false << QPoint(862, 600) << 5;
    QTest::newRow("middle button") << "0"
                                   << "R8" << Qt::MiddleButton << false << QPoint(862, 600) << 5;
    QTest::newRow("soroban single press")
        << "7"
        << "R9" << Qt::LeftButton << false << QPoint(862, 200) << 2;
    // At this point the first press takes the five off the 7 and leaves 2, and the second takes
    // the 2 away. In the next row the beads have already moved after the first press, so the
    // second finds nothing to do and the 5 stays.
    QTest::newRow("soroban double click presses twice")
        << "7"
        << "R9" << Qt::LeftButton << true << QPoint(862, 200) << 0;
    QTest::newRow("double click on a bead moves it once")
        << "0"
        << "R8" << Qt::LeftButton << true << QPoint(862, 600) << 5;
}

void WindowTest::pressesMoveBeads()
{
    QFETCH(QString, number);
    QFETCH(QString, kindButton);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, twice);
    QFETCH(QPoint, point);
    QFETCH(int, rod10);
    Window window;
    window.type(number);
    QTest::mouseClick(window.part<QRadioButton>(qPrintable(kindButton)), Qt::LeftButton);
    // A double click as the window system delivers it: a press, and a
    // double-click event in place of the second press.
    if (twice) {
        QWindow *handle = window.form.windowHandle();
        // The event goes to the window, so the point on the surface is first turned into window
        // coordinates.
        const QPoint inWindow = window.surface()->mapTo(&window.form, point);
        QTest::mouseDClick(handle, button, {}, inWindow);
        QTest::mouseRelease(handle, button, {}, inWindow);
    } else
        QTest::mousePress(window.surface(), button, {}, point);
    QCOMPARE(Column[10], rod10);
    QCOMPARE(window.shown(), expected(Kind));
}

// Presses at points between 1x pixels, as the pointer reaches them on a
// screen of a fractional pixel ratio: each acts in the 1x pixel holding it.
void WindowTest::pressesOnBandEdgesActOnTheRightRodAndSlot_data()
{
    QTest::addColumn<QString>("kindButton");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("upper");
    const QString zeros = "0 0 0 0 0 0 0 0 0 0";
    // The fractions tell cutting off from rounding. 108.8 belongs to pixel 108, left of rod 1, but
    // would round to 109 and hit it. In the same way 136.9 is still in the top slot, which gives 2
    // upper beads, while 137 is in the second, which gives 1.
    const struct {
        const char *name, *kindButton;
        QPointF point;
        const char *column, *upper;
    } rows[] = {
        {"left of rod 1, within a pixel of it", "R8", {108.8, 600}, "", ""},
        {"rod 1 from its first pixel", "R8", {109, 600}, "5 0 0 0 0 0 0 0 0 0", ""},
        {"rod 1 to the end of its last pixel", "R8", {188.9, 600}, "5 0 0 0 0 0 0 0 0 0", ""},
        {"rod 2 from its first pixel", "R8", {189, 600}, "0 5 0 0 0 0 0 0 0 0", ""},
        {"top upper slot to the end of its band", "R8", {142, 136.9}, "", "2 0 0 0 0 0 0 0 0 0"},
        {"second upper slot from its first row", "R8", {142, 137}, "", "1 0 0 0 0 0 0 0 0 0"},
        {"above the soroban's raised bead", "R9", {142, 79.9}, "", ""},
        {"soroban raised bead from its first row", "R9", {142, 80}, "5 0 0 0 0 0 0 0 0 0", ""},
    };
    // A row leaves out the side whose rods stay at zero, and the ten zeros are filled in here.
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.kindButton << row.point << (*row.column ? row.column : zeros)
                                << (*row.upper ? row.upper : zeros);
}

void WindowTest::pressesOnBandEdgesActOnTheRightRodAndSlot()
{
    QFETCH(QString, kindButton);
    QFETCH(QPointF, point);
    QFETCH(QString, column);
    QFETCH(QString, upper);
    Window window;
    QTest::mouseClick(window.part<QRadioButton>(qPrintable(kindButton)), Qt::LeftButton);
    const QPointF inWindow = point + window.surface()->mapTo(&window.form, QPoint());
    // The event is built by hand because QTest::mousePress() takes a whole-numbered QPoint, which
    // would lose the fraction under test. It is sent to the window's handle, so Qt finds the part
    // under the point as it does for a real press.
    QMouseEvent press(QEvent::MouseButtonPress, inWindow, window.form.mapToGlobal(inWindow),
                      Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window.form.windowHandle(), &press);
    QCOMPARE(RodsText(Column), column);
    QCOMPARE(RodsText(Upper), upper);
    QCOMPARE(window.shown(), expected(Kind));
}

// Choosing a kind while the field holds no number leaves the old picture;
// the next press must not draw just its rod over it.
void WindowTest::pressAfterAKindLeftUnlaidDrawsTheWholeScene()
{
    Window window;
    window.type("42");
    window.field()->setFullText("x");
    QTest::mouseClick(window.part<QRadioButton>("R9"), Qt::LeftButton);
    QCOMPARE(Kind, akSoroban);
    // The point is on rod 10. If only that rod were drawn, the other nine would keep their
    // European beads, and the comparison of the whole surface would fail.
    QTest::mousePress(window.surface(), Qt::LeftButton, {}, QPoint(862, 300));
    QCOMPARE(window.shown(), expected(akSoroban));
}

// A paint that goes elsewhere than the screen, such as a grab of the window
// into an image, leaves what the screen shows as it was; a press must not
// take the surface for current then.
void WindowTest::paintOffTheScreenLeavesTheSurfaceStale()
{
    Window window;
    window.type("42");
    window.field()->setFullText("x");
    QTest::mouseClick(window.part<QRadioButton>("R9"), Qt::LeftButton);
    QCOMPARE(Kind, akSoroban);
    window.form.grab();
    QTest::mousePress(window.form.windowHandle(), Qt::LeftButton, {},
                      window.surface()->mapTo(&window.form, QPoint(862, 300)));
    QCOMPARE(window.shown(), expected(akSoroban));
}

// A window may be grabbed, rendered or printed before it was ever shown:
// no kind has been applied yet, its bead slots are empty and draw nothing.
void WindowTest::paintBeforeTheFirstShowDrawsNoBeads_data()
{
    QTest::addColumn<bool>("render");
    QTest::newRow("grab") << false;
    QTest::newRow("render into an image") << true;
}

void WindowTest::paintBeforeTheFirstShowDrawsNoBeads()
{
    QFETCH(bool, render);
    // The form is made directly, since the Window helper shows it in its constructor.
    TForm24 form;
    QVERIFY(!form.isVisible());
    const qreal ratio = form.devicePixelRatio();
    QImage image;
    if (render) {
        image = QImage((QSizeF(form.size()) * ratio).toSize(), QImage::Format_RGB32);
        // With the ratio set, render() paints in logical coordinates over the whole image. Without
        // it the form would fill only part of the image at a ratio above 1.
        image.setDevicePixelRatio(ratio);
        form.render(&image);
    } else {
        image = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The member scene may already have been given a kind by an earlier test through expected(),
    // so a new one is needed here.
    SceneFixture unassigned; // its slots are as empty as the window's
    unassigned.ratio = ratio;
    const QImage expected = unassigned.renderShown(form.height());
    // The image covers the whole form, bar included, and is cut to the size of the scene before
    // the comparison.
    QCOMPARE(image.copy(QRect(QPoint(), expected.size())), expected);
}

// On the schoty a press at the bar's height would lift every bead of rod 1
// if the drawing surface took it; the bar lies outside the surface.
void WindowTest::pressOnTheBarChangesNothing()
{
    Window window;
    QTest::mouseClick(window.part<QRadioButton>("R10"), Qt::LeftButton);
    const QImage before = window.shown();
    // Tries the bar's first row, its middle and the window's last row, 710. The surface starts at
    // the window's left edge, so 142 is over rod 1 here too.
    for (const int y : {Geometry::SurfaceHeight, Geometry::SurfaceHeight + 16, 710})
        QTest::mousePress(window.form.windowHandle(), Qt::LeftButton, {}, QPoint(142, y));
    QCOMPARE(RodsText(Column), QString("0 0 0 0 0 0 0 0 0 0"));
    QCOMPARE(window.shown(), before);
}

void WindowTest::enterIsTakenAndHasNoEffect_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("taken");
    QTest::newRow("return in the field")
        << "E7" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
    // A keypad key arrives with the keypad modifier set. It must still count as a plain Enter,
    // unlike the Shift and Ctrl rows below.
    QTest::newRow("keypad enter in the field")
        << "E7" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
    QTest::newRow("return on a kind button")
        << "R9" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
    QTest::newRow("shift return is not taken")
        << "E7" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("ctrl return is not taken")
        << "E7" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
}

void WindowTest::enterIsTakenAndHasNoEffect()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, taken);
    Window window;
    window.type("123");
    // The action M6 is how a taken key shows itself, so the spy has to listen before the key is
    // sent.
    QSignalSpy triggered(window.part<QAction>("M6"), &QAction::triggered);
    QWidget *target = window.part<QWidget>(qPrintable(focus));
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key), modifiers);
    QCOMPARE(triggered.size(), taken ? 1 : 0);
    QCOMPARE(window.field()->text(), QString("123"));
    QCOMPARE(RodsText(Column), QString("0 0 0 0 0 0 0 1 2 3"));
    // This matters most for the row with the focus on R9: Return there must not choose that kind.
    QVERIFY(window.part<QRadioButton>("R8")->isChecked());
}

void WindowTest::invalidTextIsReportedAtEveryKeystroke()
{
    Window window;
    window.type("7");
    const QImage before = window.shown();
    window.type("x");
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports[0].title, QString("tst_window"));
    QCOMPARE(reports[0].text, QString("'x' is not a valid integer value."));
    // The 7 was laid as one upper bead and two lower ones, so the 2 is the last valid number,
    // untouched by the bad text.
    QCOMPARE(RodsText(Column), QString("0 0 0 0 0 0 0 0 0 2"));
    QCOMPARE(window.shown(), before);
    QTest::keyClick(window.field(), Qt::Key_5);
    QCOMPARE(reports.size(), 2);
    QCOMPARE(reports[1].text, QString("'x5' is not a valid integer value."));
    window.field()->setFullText("x5"); // the same text again is no change
    QCOMPARE(reports.size(), 2);

    // "0x" alone is no number and is reported, but "0x5" is read as hexadecimal. The count
    // therefore stays at one while rod 10 goes to 5.
    window.type("0");
    reports.clear();
    QTest::keyClick(window.field(), Qt::Key_X);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports[0].text, QString("'0x' is not a valid integer value."));
    QTest::keyClick(window.field(), Qt::Key_5);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(Column[10], 5);
}

void WindowTest::errorReportIsAModalMessageBox()
{
    // Takes the recorder out, so that reports reach the real message box for this test; init()
    // puts it back before the next.
    SetErrorReporter({});
    Window window;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool modal = false;
    QTimer poll;
    // The box may not exist or be visible yet at the first ticks, so the timer keeps trying. Once
    // it is there, the timer stops, its properties are copied out for the checks below, and
    // accept() closes it.
    connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        title = box->windowTitle(), text = box->text(), icon = box->icon();
        buttons = box->standardButtons();
        modal = box->windowModality() == Qt::ApplicationModal;
        box->accept();
    });
    poll.start(10);
    // This call returns only after the box is closed. The timer must be running beforehand, as it
    // fires inside the box's own event loop and is what ends the wait.
    window.field()->setFullText("<b>");
    QCOMPARE(title, QString("tst_window"));
    QCOMPARE(text, QString("'<b>' is not a valid integer value."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::Ok);
    QVERIFY(modal);
}

void WindowTest::applicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // Together the rows fix the rule: drop the folders, cut at the first full stop, keep the first
    // letter as it is and lower the rest. "C:/Programs/EXAMPLE.EXE" goes to "EXAMPLE.EXE",
    // "EXAMPLE" and then "Example".
    QTest::newRow("this program") << "/usr/bin/abakus"
                                  << "abakus";
    QTest::newRow("upper case with extension") << "C:/Programs/EXAMPLE.EXE"
                                               << "Example";
    QTest::newRow("first full stop ends it") << "/opt/My.Tool.exe"
                                             << "My";
    QTest::newRow("first letter keeps its case") << "bin/aBAKUS"
                                                 << "abakus";
    QTest::newRow("capital first letter") << "ABAKUS"
                                          << "Abakus";
}

void WindowTest::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(path), title);
}

// Creates the QApplication that the widgets need and then runs the private slots as tests. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(WindowTest)
#include "tst_window.moc"
