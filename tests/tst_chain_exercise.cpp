// Blitzrechnen through the windows: a chain flashed on the beads or in
// large digits, each event at its time from the chain's start on a clock
// the test moves, the board's picture against a whole redraw at every
// number; the blank between two equal numbers; the answer checked, the
// list, the slow replay; the chain stopped by hiding the window or ending
// the round; the texts read aloud through a voice of the test's own; and
// the levels.

#include "abacus_accessible.h"
#include "abacus_surface.h"
#include "chain_exercise.h"
#include "chain_figure.h"
#include "chain_voice.h"
#include "flash_chain.h"
#include "practice_fixture.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

#include <map>

namespace {

// The chain's time as the test moves it: a wake-up falls due only when the
// test moves the clock to it or past it.
class TestClock : public ChainClock {
public:
    void start() override { start_ = now_; }
    std::int64_t nowMs() const override { return now_ - start_; }
    void wakeAt(std::int64_t ms, std::function<void()> wake) override
    {
        wakeAt_ = start_ + ms;
        wake_ = std::move(wake);
        asked.push_back(ms);
    }
    void stop() override { wake_ = nullptr; }
    bool waiting() const { return bool(wake_); }

    // To the chain's time given, each wake-up on the way at its own time.
    void moveTo(std::int64_t chainMs)
    {
        const std::int64_t until = start_ + chainMs;
        while (wake_ && wakeAt_ <= until) {
            now_ = std::max(now_, wakeAt_);
            std::function<void()> wake = std::move(wake_);
            wake_ = nullptr;
            wake();
        }
        now_ = std::max(now_, until);
    }

    std::vector<std::int64_t> asked; // the times wake-ups were asked for

private:
    std::int64_t now_ = 1000, start_ = 0, wakeAt_ = 0;
    std::function<void()> wake_;
};

TestClock *Clock = nullptr; // of the exercise made last

// A voice that says nothing aloud: it keeps the texts, and has spoken one
// when the test says so, or at once.
class TestVoice : public ChainVoice {
public:
    QString unusable() const override { return Unusable; }
    void say(const QString &text) override
    {
        Said << text;
        if (SpeaksAtOnce)
            emit spoken();
    }
    void stop() override {}
    static inline QStringList Said;
    static inline bool SpeaksAtOnce = true;
    static inline QString Unusable;
    static inline TestVoice *Last = nullptr;
};

constexpr std::uint64_t Seed = 20261218;

} // namespace

class ChainExerciseTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void aChainIsFlashedInTurn_data();
    void aChainIsFlashedInTurn();
    void equalNumbersInARowHaveABlankBetween();
    void theAnswerIsCheckedAndTheChainListed_data();
    void theAnswerIsCheckedAndTheChainListed();
    void aWrongChainIsSeenAgainAtHalfTheSpeed();
    void hidingOrEndingTheRoundStopsTheChain_data();
    void hidingOrEndingTheRoundStopsTheChain();
    void readAloudSaysEachNumberAndWaitsForIt();
    void readAloudWithoutAGermanVoiceIsDisabled_data();
    void readAloudWithoutAGermanVoiceIsDisabled();
    void aLevelSetsTheValuesAndAHandChangeShowsEigene();

private:
    PracticeWindow *open(Window &window);
    template <typename T> T *part(PracticeWindow *practice, const QString &name)
    {
        return practice->findChild<T *>(name);
    }
    void choose(PracticeWindow *practice, const QString &setting, const QString &item);
    FlashChain firstChain(PracticeWindow *practice);
    QPushButton *button(PracticeWindow *practice, const QString &text);
    // "Nächste Aufgabe" clicked: the chain begins.
    void start(PracticeWindow *practice);
    QString figure(PracticeWindow *practice);
    // Answers the open chain through the window, right or not.
    void answer(PracticeWindow *practice, std::int64_t sum);

    SceneFixture scene;
};

void ChainExerciseTest::initTestCase()
{
    PracticeExercises().back() = [](ExerciseHost &host) {
        auto clock = std::make_unique<TestClock>();
        Clock = clock.get();
        return std::make_unique<ChainExercise>(host, std::move(clock));
    };
    ChainVoices() = [] {
        auto voice = std::make_unique<TestVoice>();
        TestVoice::Last = voice.get();
        return voice;
    };
}

void ChainExerciseTest::init()
{
    ForgetSettings();
    qputenv("ABAKUS_PRACTICE_SEED", QByteArray::number(qulonglong(Seed)));
    Kind = akEuropean;
    Column.fill(0);
    Upper.fill(0);
    TestVoice::Said.clear();
    TestVoice::SpeaksAtOnce = true;
    TestVoice::Unusable.clear();
}

PracticeWindow *ChainExerciseTest::open(Window &window)
{
    PracticeWindow *practice = OpenPractice(window.form);
    for (QRadioButton *button : practice->findChildren<QRadioButton *>())
        if (button->text() == "Blitzrechnen")
            ClickOn(button);
    return practice;
}

// Through the combo box's keys, as a user chooses: its label's key, the
// first item, then down to the one wanted.
void ChainExerciseTest::choose(PracticeWindow *practice, const QString &setting,
                               const QString &item)
{
    static const std::map<QString, QString> Keys{
        {"Stufe", "Alt+T"}, {"Takt", "Alt+K"}, {"Rechenart", "Alt+A"}, {"Anzeige", "Alt+G"}};
    auto *box = part<QComboBox>(practice, "Blitzrechnen: " + setting);
    KeysInto(practice, Keys.at(setting));
    QVERIFY(box->hasFocus());
    KeysInto(practice, "Home");
    for (int index = box->findText(item); index > 0; --index)
        KeysInto(practice, "Down");
    QCOMPARE(box->currentText(), item);
}

// The first chain of a round, as the seed makes it.
FlashChain ChainExerciseTest::firstChain(PracticeWindow *practice)
{
    auto *exercise = practice->findChild<ChainExercise *>();
    const FlashLevel values = exercise->settings().values;
    return FlashChains(Seed).next(values.digits, values.numbers, exercise->settings().operations);
}

QPushButton *ChainExerciseTest::button(PracticeWindow *practice, const QString &text)
{
    for (QPushButton *button : practice->findChildren<QPushButton *>())
        if (button->text().remove('&') == text)
            return button;
    return nullptr;
}

void ChainExerciseTest::start(PracticeWindow *practice)
{
    ClickOn(button(practice, "Nächste Aufgabe"));
}

QString ChainExerciseTest::figure(PracticeWindow *practice)
{
    return practice->findChild<ChainFigure *>()->text();
}

void ChainExerciseTest::answer(PracticeWindow *practice, std::int64_t sum)
{
    TypeInto(practice->windowHandle(), QString::number(sum));
    KeysInto(practice, "Return");
}

void ChainExerciseTest::aChainIsFlashedInTurn_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("operations");
    QTest::newRow("Perlen, Plus") << "Perlen"
                                  << "Plus";
    QTest::newRow("Perlen, Plus und Minus") << "Perlen"
                                            << "Plus und Minus";
    QTest::newRow("Ziffern, Plus und Minus") << "Ziffern"
                                             << "Plus und Minus";
}

// Every event at its time and not a millisecond before; on the beads each
// number drawn in one go as a whole redraw draws it, the digit row hidden;
// the sign large beside. The keyboard stays on "Nächste Aufgabe", presses
// on the board move nothing, and no answer can be typed until "Summe?".
void ChainExerciseTest::aChainIsFlashedInTurn()
{
    QFETCH(QString, display);
    QFETCH(QString, operations);
    Window window;
    PracticeWindow *practice = open(window);
    choose(practice, "Stufe", "Stufe 11"); // five numbers of three digits
    choose(practice, "Anzeige", display);
    choose(practice, "Rechenart", operations);
    const FlashChain chain = firstChain(practice);
    const bool beads = display == "Perlen";
    QPushButton *next = button(practice, "Nächste Aufgabe");
    start(practice);
    auto *answerField = part<QLineEdit>(practice, "Antwort");
    SceneMarks hidden;
    hidden.digitRow = false;
    using Kind = FlashEvent::Kind;
    const std::vector<FlashEvent> timeline = FlashTimeline(int(chain.size()), 1000);
    for (const FlashEvent &event : timeline) {
        if (event.atMs > 0) {
            const QString before = figure(practice);
            const qint64 rods = AbacusNumber();
            Clock->moveTo(event.atMs - 1);
            QCOMPARE(figure(practice), before);
            QCOMPARE(AbacusNumber(), rods);
        }
        Clock->moveTo(event.atMs);
        QString sign, number;
        if (event.kind == Kind::Number) {
            const ChainNumber &shown = chain[std::size_t(event.index)];
            sign = event.index == 0 ? "" : shown.minus ? "−" : "+";
            number = QString::number(shown.value);
            QCOMPARE(AbacusNumber(), beads ? shown.value : 0);
            QCOMPARE(window.shown(), window.expectedScene(scene, hidden));
        } else {
            QCOMPARE(AbacusNumber(), 0);
        }
        const QString large =
            beads || number.isEmpty() ? sign : (sign.isEmpty() ? number : sign + " " + number);
        QCOMPARE(figure(practice), event.kind == Kind::Attention ? "Achtung …" : large);
        if (event.kind != Kind::Question) {
            QVERIFY(next->hasFocus());
            QVERIFY(!answerField->isEnabled());
            window.press(window.surface()->rect().center());
            QCOMPARE(AbacusNumber(), event.kind == Kind::Number && beads
                                         ? chain[std::size_t(event.index)].value
                                         : 0);
        }
    }
    QVERIFY(!Clock->waiting());
    QCOMPARE(Clock->asked.size(), timeline.size() - 1);
    for (std::size_t event = 1; event < timeline.size(); ++event)
        QCOMPARE(Clock->asked[event - 1], timeline[event].atMs);
    const QString question = operations == "Plus" ? "Summe?" : "Ergebnis?";
    QCOMPARE(part<QLabel>(practice, "Aufgabe")->text(), "Aufgabe 1 von 10: " + question);
    QVERIFY(answerField->isEnabled());
    QVERIFY(answerField->hasFocus());
    QCOMPARE(answerField->accessibleDescription(), "Aufgabe 1 von 10: " + question);
    QCOMPARE(window.shown(), window.expectedScene(scene, hidden)); // nothing on the board
}

// A chain of one digit with two equal numbers in a row, found among the
// seeds: between them the beads leave the beam for a fifth of the Takt.
void ChainExerciseTest::equalNumbersInARowHaveABlankBetween()
{
    std::uint64_t seed = 1;
    int twice = -1;
    for (; twice < 0; ++seed) {
        const FlashChain chain = FlashChains(seed).next(1, 3, ChainOperations::Plus);
        for (std::size_t index = 1; index < chain.size() && twice < 0; ++index)
            if (chain[index].value == chain[index - 1].value)
                twice = int(index);
    }
    qputenv("ABAKUS_PRACTICE_SEED", QByteArray::number(qulonglong(seed - 1)));
    Window window;
    PracticeWindow *practice = open(window);
    choose(practice, "Takt", "0,3 s");
    const FlashChain chain = FlashChains(seed - 1).next(1, 3, ChainOperations::Plus);
    start(practice);
    const std::int64_t step = 300 + 60;
    const std::int64_t first = step * twice, second = first + step;
    Clock->moveTo(first + 299);
    QCOMPARE(AbacusNumber(), chain[std::size_t(twice)].value);
    Clock->moveTo(first + 300);
    QCOMPARE(AbacusNumber(), 0);
    SceneMarks hidden;
    hidden.digitRow = false;
    QCOMPARE(window.shown(), window.expectedScene(scene, hidden));
    Clock->moveTo(second - 1);
    QCOMPARE(AbacusNumber(), 0);
    Clock->moveTo(second);
    QCOMPARE(AbacusNumber(), chain[std::size_t(twice)].value);
}

void ChainExerciseTest::theAnswerIsCheckedAndTheChainListed_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("right") << true;
    QTest::newRow("wrong") << false;
}

// "Prüfen" tells the verdict and lists the chain with its running sums;
// the sum stands on the rods with the digit row; only a wrong answer can be
// seen again.
void ChainExerciseTest::theAnswerIsCheckedAndTheChainListed()
{
    QFETCH(bool, right);
    Window window;
    PracticeWindow *practice = open(window);
    choose(practice, "Rechenart", "Plus und Minus");
    choose(practice, "Stufe", "Stufe 12");
    const FlashChain chain = firstChain(practice);
    start(practice);
    Clock->moveTo(60000);
    const std::int64_t sum = ChainSum(chain);
    answer(practice, right ? sum : sum + 1);
    QCOMPARE(part<QLabel>(practice, "Rückmeldung")->text(), right ? "Richtig!" : "Nicht ganz.");
    QCOMPARE(part<QLabel>(practice, "Stand")->text(),
             QString("Aufgabe 1 von 10, bisher %1 richtig").arg(right ? 1 : 0));
    auto *list = part<QListWidget>(practice, "Kette");
    QVERIFY(list->isVisible());
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    QStringList listed;
    for (const std::string &line : ChainListing(chain))
        listed << QString::fromStdString(line);
    QCOMPARE(lines, listed);
    QCOMPARE(list->count(), 10);
    QVERIFY(list->verticalScrollBar()->maximum() > 0); // ten lines scroll, none cut
    QCOMPARE(AbacusNumber(), sum);
    QCOMPARE(window.shown(), window.expectedScene(scene));
    auto *replay = part<QPushButton>(practice, "Noch einmal langsam");
    QCOMPARE(replay->isEnabled(), !right);
    QCOMPARE(CutInPractice(practice), QString());
}

// Twice the Takt, the same numbers on the beads; the list and the sum come
// back after it, and the task stays counted wrong.
void ChainExerciseTest::aWrongChainIsSeenAgainAtHalfTheSpeed()
{
    Window window;
    PracticeWindow *practice = open(window);
    const FlashChain chain = firstChain(practice); // Stufe 1: three numbers at 1,5 s
    start(practice);
    Clock->moveTo(60000);
    answer(practice, ChainSum(chain) + 1);
    Clock->asked.clear();
    ClickOn(part<QPushButton>(practice, "Noch einmal langsam"));
    const std::vector<FlashEvent> slow = FlashTimeline(int(chain.size()), 3000);
    for (const FlashEvent &event : slow) {
        Clock->moveTo(event.atMs);
        if (event.kind == FlashEvent::Kind::Number)
            QCOMPARE(AbacusNumber(), chain[std::size_t(event.index)].value);
        else if (event.kind != FlashEvent::Kind::Question)
            QCOMPARE(AbacusNumber(), 0);
    }
    QCOMPARE(Clock->asked.back(), slow.back().atMs);
    QCOMPARE(AbacusNumber(), ChainSum(chain));
    QVERIFY(part<QListWidget>(practice, "Kette")->isVisible());
    QCOMPARE(window.shown(), window.expectedScene(scene));
    QCOMPARE(part<QLabel>(practice, "Stand")->text(),
             QString("Aufgabe 1 von 10, bisher 0 richtig"));
}

void ChainExerciseTest::hidingOrEndingTheRoundStopsTheChain_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("score");
    QTest::newRow("Alt+Ü hides the window") << "Alt+Ü"
                                            << "Aufgabe 1 von 10, bisher 0 richtig";
    QTest::newRow("Runde beenden") << "Tab Return" // from "Nächste Aufgabe"
                                   << "Runde beendet, bevor eine Aufgabe fertig war.";
}

// Stopped halfway, no event of the chain comes any more, the board is the
// pupil's again, and the task is not counted done.
void ChainExerciseTest::hidingOrEndingTheRoundStopsTheChain()
{
    QFETCH(QString, keys);
    QFETCH(QString, score);
    Window window;
    PracticeWindow *practice = open(window);
    start(practice);
    Clock->moveTo(2000);
    QVERIFY(Clock->waiting());
    KeysInto(practice, keys);
    QVERIFY(!Clock->waiting());
    QVERIFY(!practice->taskOpen());
    QCOMPARE(part<QLabel>(practice, "Stand")->text(), score);
    QCOMPARE(figure(practice), QString());
    QVERIFY(!AbacusSurface::of(window.surface())->numberSecret()); // the pupil's again
}

// Each number is said as it shows, the question at the end. A number waits
// for the one before to have been spoken and the gap, and everything after
// it comes as much later; never more than five seconds.
void ChainExerciseTest::readAloudSaysEachNumberAndWaitsForIt()
{
    Window window;
    PracticeWindow *practice = open(window);
    choose(practice, "Rechenart", "Plus und Minus");
    choose(practice, "Stufe", "Stufe 7"); // four numbers of two digits at 1 s
    KeysInto(practice, "Alt+V");          // a click a moment later, as the box shows it pressed
    QTRY_VERIFY(part<QCheckBox>(practice, "Blitzrechnen: Vorlesen")->isChecked());
    const FlashChain chain = firstChain(practice);
    TestVoice::SpeaksAtOnce = false;
    start(practice);
    const std::int64_t step = 1000 + 200;
    Clock->moveTo(step); // the first number, said
    QCOMPARE(TestVoice::Said.size(), 1);
    Clock->moveTo(2 * step + 500); // still being said: the second waits
    QCOMPARE(AbacusNumber(), 0);
    emit TestVoice::Last->spoken(); // at 2 * step + 500
    Clock->moveTo(2 * step + 500 + 199);
    QCOMPARE(AbacusNumber(), 0);
    Clock->moveTo(2 * step + 700);
    QCOMPARE(AbacusNumber(), chain[1].value);
    Clock->moveTo(2 * step + 700 + 999);
    QCOMPARE(AbacusNumber(), chain[1].value);
    Clock->moveTo(2 * step + 700 + 1000); // a Takt, as planned, however late
    QCOMPARE(AbacusNumber(), 0);
    Clock->moveTo(2 * step + 700 + 5000 - 1); // never spoken: five seconds at most
    QCOMPARE(TestVoice::Said.size(), 2);
    Clock->moveTo(2 * step + 700 + 5000);
    QCOMPARE(AbacusNumber(), chain[2].value);
    TestVoice::SpeaksAtOnce = true;
    emit TestVoice::Last->spoken();
    Clock->moveTo(60000);
    QStringList spoken;
    for (const std::string &text : ChainSpoken(chain))
        spoken << QString::fromStdString(text);
    QCOMPARE(TestVoice::Said, spoken << "Ergebnis?");
}

void ChainExerciseTest::readAloudWithoutAGermanVoiceIsDisabled_data()
{
    QTest::addColumn<bool>("knownAtOnce");
    QTest::newRow("known as the voice is made") << true;
    QTest::newRow("found once the voice has started") << false;
}

// Where the system has no German voice, the box says why and stays off;
// the chain runs as without it.
void ChainExerciseTest::readAloudWithoutAGermanVoiceIsDisabled()
{
    QFETCH(bool, knownAtOnce);
    const QString why = "Die Sprachausgabe hat keine deutsche Stimme.";
    if (knownAtOnce)
        TestVoice::Unusable = why;
    Window window;
    PracticeWindow *practice = open(window);
    auto *box = part<QCheckBox>(practice, "Blitzrechnen: Vorlesen");
    QVERIFY(box->isEnabled());
    KeysInto(practice, "Alt+V");
    if (!knownAtOnce) {
        QTRY_VERIFY(box->isChecked());
        TestVoice::Unusable = why;
        emit TestVoice::Last->foundUnusable(why);
    }
    QTRY_VERIFY(!box->isEnabled());
    QVERIFY(!box->isChecked());
    QCOMPARE(box->toolTip(), why);
    start(practice);
    Clock->moveTo(60000);
    QVERIFY(TestVoice::Said.isEmpty());
    QVERIFY(part<QLineEdit>(practice, "Antwort")->hasFocus());
}

// "Stufe 7" sets two digits, four numbers and 1 s; a value changed by hand
// shows "Eigene", and values of a level show that level. The choice is
// kept for the next window.
void ChainExerciseTest::aLevelSetsTheValuesAndAHandChangeShowsEigene()
{
    {
        Window window;
        PracticeWindow *practice = open(window);
        auto *level = part<QComboBox>(practice, "Blitzrechnen: Stufe");
        QCOMPARE(level->currentText(), QString("Stufe 1"));
        choose(practice, "Stufe", "Stufe 7");
        QCOMPARE(part<QSpinBox>(practice, "Blitzrechnen: Stellen")->value(), 2);
        QCOMPARE(part<QSpinBox>(practice, "Blitzrechnen: Zahlen")->value(), 4);
        QCOMPARE(part<QComboBox>(practice, "Blitzrechnen: Takt")->currentText(), QString("1 s"));
        choose(practice, "Stufe", "Stufe 1");
        KeysInto(practice, "Alt+H Up"); // four numbers at 1,5 s
        QCOMPARE(level->currentText(), QString("Eigene"));
        KeysInto(practice, "Alt+K Up"); // at 1 s
        QCOMPARE(level->currentText(), QString("Stufe 2"));
        KeysInto(practice, "Alt+H Up Up Up Up Up Up Up Up Up Up Up Up");
        QCOMPARE(part<QSpinBox>(practice, "Blitzrechnen: Zahlen")->value(), 15);
        QCOMPARE(level->currentText(), QString("Eigene"));
    }
    Window window;
    PracticeWindow *practice = open(window);
    QCOMPARE(part<QSpinBox>(practice, "Blitzrechnen: Zahlen")->value(), 15);
    QCOMPARE(part<QComboBox>(practice, "Blitzrechnen: Stufe")->currentText(), QString("Eigene"));
}

QTEST_MAIN(ChainExerciseTest)
#include "tst_chain_exercise.moc"
