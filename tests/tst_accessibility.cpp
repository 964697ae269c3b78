// The window as assistive technology sees it, and its keys: the abacus is a
// graphic named after its kind with the digit row as its value, every change
// of either is announced, and the field and the animation are reached from
// the keyboard.

#include "abacus_accessible.h"
#include "animation_timer.h"
#include "counter.h"
#include "rods_text.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QRadioButton>
#include <QToolButton>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

struct Announcement {
    QAccessible::Event type;
    QObject *object;
    QString value; // of a value change
};

QList<Announcement> announcements;

void Record(QAccessibleEvent *event)
{
    QString value;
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
    void fieldIsNamedAndButtonTellsItsState();
    void keyPutsTheFocusInTheFieldWithItsTextSelected();
    void keyTogglesTheAnimationAsAClickDoes();

private:
    QAccessibleInterface *accessible(Window &window, const char *name)
    {
        return QAccessible::queryAccessibleInterface(window.part<QWidget>(name));
    }
    void key(Window &window, QKeyCombination key)
    {
        QTest::keyClick(window.form.windowHandle(), key.key(), key.keyboardModifiers());
    }
    ReportRecorder recorder;
};

// Qt passes events on only while assistive technology is active, as the
// platform tells it; the handler stands in for the technology.
void AccessibilityTest::initTestCase()
{
    QAccessible::installUpdateHandler(Record);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QVERIFY(QAccessible::isActive());
}

void AccessibilityTest::init()
{
    announcements.clear();
    recorder.reports.clear();
    Counter = 0;
}

void AccessibilityTest::cleanupTestCase()
{
    QAccessible::installUpdateHandler(nullptr);
}

void AccessibilityTest::abacusIsAGraphicNamedAfterItsKind_data()
{
    QTest::addColumn<QString>("kindButton");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("number");
    QTest::newRow("european at start, label 0 included") << "R8"
                                                         << "0"
                                                         << "Europäischer Abakus"
                                                         << "0 0 0 0 0 0 0 0 0 0 0" << qint64(0);
    QTest::newRow("european, ten digits") << "R8"
                                          << "1234567890"
                                          << "Europäischer Abakus"
                                          << "0 1 2 3 4 5 6 7 8 9 0" << qint64(1234567890);
    QTest::newRow("soroban with a negative digit") << "R9"
                                                   << "-7"
                                                   << "Japanischer Soroban"
                                                   << "0 0 0 0 0 0 0 0 0 -7" << qint64(-7);
    QTest::newRow("schoty, no digit on the quarter wire")
        << "R10"
        << "1234567890"
        << "Russischer Stschoty"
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
    window.type(typed);
    QTest::mouseClick(window.part<QRadioButton>(qPrintable(kindButton)), Qt::LeftButton);
    QAccessibleInterface *abacus = accessible(window, "PB4");
    QVERIFY(abacus);
    QCOMPARE(abacus->role(), QAccessible::Graphic);
    QCOMPARE(abacus->text(QAccessible::Name), name);
    QCOMPARE(abacus->text(QAccessible::Value), value);
    QVERIFY(abacus->text(QAccessible::Description).endsWith("."));
    QVERIFY(!abacus->state().focusable);
    QAccessibleValueInterface *numeric = abacus->valueInterface();
    QVERIFY(numeric);
    QCOMPARE(numeric->currentValue().toLongLong(), number);
    QVERIFY(numeric->minimumValue().toLongLong() <= number);
    QVERIFY(numeric->maximumValue().toLongLong() >= number);
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(&window.form);
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), QString("Abakus, Soroban und Stschoty"));
}

void AccessibilityTest::everyChangeIsAnnounced_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("renamed");
    QTest::newRow("typing") << "type"
                            << "7" << false;
    QTest::newRow("a press") << "press"
                             << "5" << false;
    QTest::newRow("a tick") << "tick"
                            << "1" << false;
    QTest::newRow("a kind switch") << "switch"
                                   << "0" << true;
}

void AccessibilityTest::everyChangeIsAnnounced()
{
    QFETCH(QString, change);
    QFETCH(QString, value);
    QFETCH(bool, renamed);
    Window window;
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
    const auto told = [&](QAccessible::Event type) {
        return std::count_if(
            announcements.begin(), announcements.end(),
            [&](const Announcement &a) { return a.type == type && a.object == abacus; });
    };
    QCOMPARE(told(QAccessible::ValueChanged), 1);
    const auto last =
        std::find_if(announcements.rbegin(), announcements.rend(),
                     [](const Announcement &a) { return a.type == QAccessible::ValueChanged; });
    QCOMPARE(last->value, value);
    QCOMPARE(told(QAccessible::NameChanged), renamed ? 1 : 0);
}

void AccessibilityTest::fieldIsNamedAndButtonTellsItsState()
{
    Window window;
    QAccessibleInterface *field = accessible(window, "E7");
    QCOMPARE(field->text(QAccessible::Name), QString("Zahl"));
    QVERIFY(!field->text(QAccessible::Description).isEmpty());
    QCOMPARE(field->text(QAccessible::Value), QString("0"));
    QAccessibleInterface *button = accessible(window, "S1");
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
    window.part<QRadioButton>("R9")->setFocus();
    window.field()->setFullText("1234");
    key(window, Qt::ALT | Qt::Key_Z);
    QVERIFY(window.field()->hasFocus());
    QCOMPARE(window.field()->selectedText(), QString("1234"));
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
    QCOMPARE(Counter, 5);
    QTRY_COMPARE_WITH_TIMEOUT(window.field()->text(), QString("6"), Patience);
    key(window, Qt::ALT | Qt::Key_A);
    QVERIFY(!button->isChecked());
    QVERIFY(!timer->isEnabled());
    QVERIFY(button->toolTip().contains("Alt+A"));
    QVERIFY(recorder.reports.isEmpty());
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
