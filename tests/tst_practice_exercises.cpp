// The practice window's exercises as a teacher sets them up: each page
// shows only its exercise's settings and Tab goes through what shows; the
// own sum's key chooses Rechnen from anywhere; the choices are kept from
// one window to the next, and a kept file that is wrong or can't be
// written changes nothing the user sees; and an exercise added to the list
// runs a round through the window, which knows nothing of it.

#include "practice_board.h"
#include "practice_fixture.h"
#include "rods_text.h"
#include "window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSpinBox>

namespace {

const QStringList SettingNames{"Stellen",     "Zeigezeit",      "Rechenart", "Zehnerübergang",
                               "Reihenfolge", "Eigene Aufgabe", "Stufe",     "Zahlen",
                               "Takt",        "Anzeige",        "Vorlesen"};

// "Zählen", an exercise of the test's own: lay the numbers 1 to 10 on the
// rods, one per task.
class CountingExercise : public PracticeExercise {
public:
    using PracticeExercise::PracticeExercise;
    QString name() const override { return QStringLiteral("Zählen"); }
    QWidget *settingsPage() override
    {
        if (!page_) {
            page_ = new QWidget;
            new QFormLayout(page_);
        }
        return page_;
    }
    std::optional<PracticeRound> newRound() override
    {
        return PracticeRound(Exercise::Set, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    }
    void open(const PracticeRound &round, const QString &of) override
    {
        host_.board().showNumber(0);
        host_.showTask(of + QStringLiteral("Lege %1.").arg(round.number()), {},
                       ExerciseHost::Work::OnTheBoard);
    }
    void check(const PracticeRound *round, const QString &) override
    {
        const bool right =
            WrongRods(host_.board().kind(), round->number(), AbacusRods::now()) == RodFlags{};
        host_.taskDone(right, Verdict(right));
    }

private:
    QWidget *page_ = nullptr;
};

} // namespace

class PracticeExercisesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void eachPageShowsOnlyItsSettings_data();
    void eachPageShowsOnlyItsSettings();
    void tabGoesThroughWhatShows_data();
    void tabGoesThroughWhatShows();
    void theOwnSumsKeyChoosesRechnen_data();
    void theOwnSumsKeyChoosesRechnen();
    void choicesAreKeptForTheNextWindow();
    void keptSettingsThatAreWrongFallBack_data();
    void keptSettingsThatAreWrongFallBack();
    void settingsThatCantBeWrittenChangeNothingSeen();
    void anExerciseAddedToTheListRunsARound();

private:
    PracticeWindow *open(Window &window);
    QRadioButton *radio(PracticeWindow *practice, const QString &text);
    // What has the keyboard, by the name a screen reader reads.
    QString focusName();
    QStringList visibleSettings(PracticeWindow *practice);
};

void PracticeExercisesTest::init()
{
    ForgetSettings();
    Kind = akEuropean;
    Column.fill(0);
    Upper.fill(0);
}

PracticeWindow *PracticeExercisesTest::open(Window &window)
{
    return OpenPractice(window.form);
}

QRadioButton *PracticeExercisesTest::radio(PracticeWindow *practice, const QString &text)
{
    for (QRadioButton *button : practice->findChildren<QRadioButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

QString PracticeExercisesTest::focusName()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return {};
    if (!focus->accessibleName().isEmpty())
        return focus->accessibleName();
    return focus->property("text").toString();
}

QStringList PracticeExercisesTest::visibleSettings(PracticeWindow *practice)
{
    QStringList shown;
    for (QWidget *widget : practice->findChildren<QWidget *>())
        if (widget->isVisible() && SettingNames.contains(widget->accessibleName()))
            shown << widget->accessibleName();
    return shown;
}

void PracticeExercisesTest::eachPageShowsOnlyItsSettings_data()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<QStringList>("settings");
    QTest::newRow("Ablesen") << "Ablesen" << QStringList{"Stellen"};
    QTest::newRow("Blitzblick") << "Blitzblick" << QStringList{"Stellen", "Zeigezeit"};
    QTest::newRow("Einstellen") << "Einstellen" << QStringList{"Stellen"};
    QTest::newRow("Rechnen") << "Rechnen"
                             << QStringList{"Stellen", "Rechenart", "Zehnerübergang", "Reihenfolge",
                                            "Eigene Aufgabe"};
    QTest::newRow("Blitzrechnen") << "Blitzrechnen"
                                  << QStringList{"Stufe",     "Stellen", "Zahlen",  "Takt",
                                                 "Rechenart", "Anzeige", "Vorlesen"};
}

// "Ziffern zeigen" is the teacher's, under every exercise; "Zeigen" and the
// step's sentence are Rechnen's.
void PracticeExercisesTest::eachPageShowsOnlyItsSettings()
{
    QFETCH(QString, exercise);
    QFETCH(QStringList, settings);
    Window window;
    PracticeWindow *practice = open(window);
    ClickOn(radio(practice, exercise));
    QVERIFY(radio(practice, exercise)->isChecked());
    QCOMPARE(visibleSettings(practice), settings);
    QVERIFY(practice->findChild<QCheckBox *>()->isVisible());
    const bool sums = exercise == "Rechnen";
    QCOMPARE(practice->findChild<QPushButton *>("Zeigen")->isVisible(), sums);
    QCOMPARE(practice->findChild<QLabel *>("Schritt")->isVisible(), sums);
    QCOMPARE(CutInPractice(practice), QString());
}

void PracticeExercisesTest::tabGoesThroughWhatShows_data()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<QStringList>("stops");
    const QString box = "Ziffern zeigen", next = "Nächste Aufgabe";
    // From the last button round to the top: the name and the Verlauf.
    const QStringList top{"Name", "Verlauf …"};
    QTest::newRow("Ablesen") << "Ablesen"
                             << QStringList{"Stellen", box, next} + top + QStringList{"Ablesen"};
    QTest::newRow("Blitzblick") << "Blitzblick"
                                << QStringList{"Stellen", "Zeigezeit", box, next} + top +
                                       QStringList{"Blitzblick"};
    QTest::newRow("Einstellen") << "Einstellen"
                                << QStringList{"Stellen", box, next} + top +
                                       QStringList{"Einstellen"};
    QTest::newRow("Rechnen") << "Rechnen"
                             << QStringList{"Stellen",     "Rechenart",      "Zehnerübergang",
                                            "Reihenfolge", "Eigene Aufgabe", box,
                                            next} +
                                    top + QStringList{"Rechnen"};
    QTest::newRow("Blitzrechnen") << "Blitzrechnen"
                                  << QStringList{"Stufe",    "Stellen",   "Zahlen",
                                                 "Takt",     "Rechenart", "Anzeige",
                                                 "Vorlesen", box,         next} +
                                         top + QStringList{"Blitzrechnen"};
}

// From the exercise chosen down the window and round again; what is
// disabled before a round ("Antwort", "Prüfen", "Runde beenden", "Zeigen")
// is passed over too.
void PracticeExercisesTest::tabGoesThroughWhatShows()
{
    QFETCH(QString, exercise);
    QFETCH(QStringList, stops);
    Window window;
    PracticeWindow *practice = open(window);
    ClickOn(radio(practice, exercise));
    QCOMPARE(focusName(), exercise);
    QStringList reached;
    for (qsizetype stop = 0; stop < stops.size(); ++stop) {
        KeysInto(practice, "Tab");
        reached << focusName();
    }
    QCOMPARE(reached, stops);
}

void PracticeExercisesTest::theOwnSumsKeyChoosesRechnen_data()
{
    QTest::addColumn<QString>("from");
    for (const char *exercise : {"Ablesen", "Blitzblick", "Einstellen", "Rechnen", "Blitzrechnen"})
        QTest::newRow(exercise) << exercise;
}

// Alt+U chooses Rechnen and puts the keyboard into "Eigene Aufgabe"; the
// sum runs under Rechnen's name, and no other exercise can be chosen
// until it is done with.
void PracticeExercisesTest::theOwnSumsKeyChoosesRechnen()
{
    QFETCH(QString, from);
    Window window;
    PracticeWindow *practice = open(window);
    ClickOn(radio(practice, from));
    KeysInto(practice, "Alt+U");
    QVERIFY(radio(practice, "Rechnen")->isChecked());
    auto *field = practice->findChild<QLineEdit *>("Eigene Aufgabe");
    QVERIFY(field->isVisible());
    QVERIFY(field->hasFocus());
    TypeInto(practice->windowHandle(), "7 + 5");
    KeysInto(practice, "Return");
    QCOMPARE(practice->findChild<QLabel *>("Aufgabe")->text(),
             QString("Eigene Aufgabe: Rechne 7 + 5."));
    QVERIFY(radio(practice, "Rechnen")->isChecked());
    QVERIFY(!radio(practice, from == "Rechnen" ? "Ablesen" : from)->isEnabled());
    KeysInto(practice, "Tab Return"); // from "Prüfen" on to "Nächste Aufgabe": the sum left
    QVERIFY(!practice->taskOpen());
    QVERIFY(radio(practice, "Ablesen")->isEnabled());
}

// Each exercise keeps its own values; the teacher's box, the exercise and
// the order chosen by hand come back with the next window, in the user's
// configuration folder (here the test's own). The abacus window starts as
// ever.
void PracticeExercisesTest::choicesAreKeptForTheNextWindow()
{
    {
        Window window;
        PracticeWindow *practice = open(window);
        ClickOn(radio(practice, "Blitzblick"));
        practice->findChild<QComboBox *>("Zeigezeit")->setCurrentIndex(3); // 700 ms
        ClickOn(radio(practice, "Rechnen"));
        KeysInto(practice, "Alt+S Up Up");
        practice->findChild<QComboBox *>("Rechenart")->setCurrentIndex(1);
        practice->findChild<QComboBox *>("Zehnerübergang")->setCurrentIndex(2);
        auto *order = practice->findChild<QComboBox *>("Reihenfolge");
        ClickOn(order);
        KeysInto(practice, "Down Return");
        QCOMPARE(order->currentText(), QString("Höchste Stelle zuerst"));
        TickDigitsShown(practice);
    }
    QCOMPARE(QSettings().fileName(), QDir(SettingsFolder().path()).filePath("abakus/abakus.conf"));
    Window window;
    QCOMPARE(RodsText(Column), QString("0 0 0 0 0 0 0 0 0 0"));
    QVERIFY(window.part<QRadioButton>("R8")->isChecked());
    PracticeWindow *practice = open(window);
    QVERIFY(radio(practice, "Rechnen")->isChecked());
    QCOMPARE(practice->findChild<QSpinBox *>("Rechnen: Stellen")->value(), 5);
    QCOMPARE(practice->findChild<QSpinBox *>("Ablesen: Stellen")->value(), 3);
    QCOMPARE(practice->findChild<QComboBox *>("Zeigezeit")->currentText(), QString("700 ms"));
    QCOMPARE(practice->findChild<QComboBox *>("Rechenart")->currentText(), QString("Minus"));
    QCOMPARE(practice->findChild<QComboBox *>("Zehnerübergang")->currentText(), QString("mit"));
    QVERIFY(!practice->findChild<QCheckBox *>()->isChecked());
    // Chosen by hand, the order stays for every kind.
    window.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    ClickOn(window.part<QWidget>("R10"));
    QCOMPARE(practice->findChild<QComboBox *>("Reihenfolge")->currentText(),
             QString("Höchste Stelle zuerst"));
}

void PracticeExercisesTest::keptSettingsThatAreWrongFallBack_data()
{
    QTest::addColumn<QStringList>("kept"); // key=value, as the file holds them
    QTest::addColumn<QString>("expected"); // the values the window shows
    const QString defaults = "Ablesen|3|2000 ms|3|Plus|gemischt|true";
    QTest::newRow("missing") << QStringList{} << defaults;
    QTest::newRow("of the wrong type") << QStringList{"Übung=42",
                                                      "Ablesen/Stellen=drei",
                                                      "Blitzblick/Zeigezeit=schnell",
                                                      "Rechnen/Stellen=3.5",
                                                      "Rechnen/Rechenart=7",
                                                      "Ziffern zeigen=vielleicht"}
                                       << defaults;
    QTest::newRow("out of range") << QStringList{"Übung=Rechnen und Zählen", "Ablesen/Stellen=0",
                                                 "Rechnen/Stellen=11",
                                                 "Blitzblick/Zeigezeit=123 ms",
                                                 "Rechnen/Zehnerübergang=immer"}
                                  << defaults;
    QTest::newRow("as kept") << QStringList{"Übung=Einstellen",
                                            "Ablesen/Stellen=10",
                                            "Blitzblick/Zeigezeit=300 ms",
                                            "Rechnen/Stellen=1",
                                            "Rechnen/Rechenart=Plus und Minus",
                                            "Rechnen/Zehnerübergang=ohne",
                                            "Ziffern zeigen=false"}
                             << "Einstellen|10|300 ms|1|Plus und Minus|ohne|false";
}

// No message box for any of them: the tests' error reports stay empty.
void PracticeExercisesTest::keptSettingsThatAreWrongFallBack()
{
    QFETCH(QStringList, kept);
    QFETCH(QString, expected);
    {
        QSettings settings;
        for (const QString &pair : kept)
            settings.setValue(pair.section('=', 0, 0), pair.section('=', 1));
    }
    ReportRecorder recorder;
    Window window;
    PracticeWindow *practice = open(window);
    QString chosen;
    for (QRadioButton *button : practice->findChildren<QRadioButton *>())
        if (button->isChecked())
            chosen = button->text();
    const QStringList shown{
        chosen,
        QString::number(practice->findChild<QSpinBox *>("Ablesen: Stellen")->value()),
        practice->findChild<QComboBox *>("Zeigezeit")->currentText(),
        QString::number(practice->findChild<QSpinBox *>("Rechnen: Stellen")->value()),
        practice->findChild<QComboBox *>("Rechenart")->currentText(),
        practice->findChild<QComboBox *>("Zehnerübergang")->currentText(),
        practice->findChild<QCheckBox *>()->isChecked() ? "true" : "false"};
    QCOMPARE(shown.join('|'), expected);
    QVERIFY(recorder.reports.isEmpty());
}

// Where the configuration folder can't take the file (a file stands in the
// way of its folder, which stops even the administrator), the window works
// as ever and tells nothing.
void PracticeExercisesTest::settingsThatCantBeWrittenChangeNothingSeen()
{
    QDir folder(SettingsFolder().path());
    QVERIFY(folder.removeRecursively() || !folder.exists("abakus"));
    QVERIFY(QDir().mkpath(folder.path()));
    QFile blocker(folder.filePath("abakus"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ReportRecorder recorder;
    {
        Window window;
        PracticeWindow *practice = open(window);
        ClickOn(radio(practice, "Einstellen"));
        KeysInto(practice, "Alt+S Up");
        QVERIFY(radio(practice, "Einstellen")->isChecked());
        QCOMPARE(practice->findChild<QSpinBox *>("Einstellen: Stellen")->value(), 4);
    }
    QVERIFY(!QFile::exists(folder.filePath("abakus/abakus.conf")));
    QVERIFY(recorder.reports.isEmpty());
    QVERIFY(blocker.remove());
}

// One line adds it; the window offers it, shows its (empty) page, and runs
// its round of ten tasks to the score.
void PracticeExercisesTest::anExerciseAddedToTheListRunsARound()
{
    PracticeExercises().push_back(
        [](ExerciseHost &host) { return std::make_unique<CountingExercise>(host); });
    const auto restore = qScopeGuard([] { PracticeExercises().pop_back(); });
    Window window;
    PracticeWindow *practice = open(window);
    QVERIFY(radio(practice, "Zählen"));
    ClickOn(radio(practice, "Zählen"));
    QVERIFY(visibleSettings(practice).isEmpty());
    for (QPushButton *button : practice->findChildren<QPushButton *>())
        if (button->text() == "Nächste Aufgabe")
            ClickOn(button);
    for (int task = 1; task <= TasksInRound; ++task) {
        QCOMPARE(practice->findChild<QLabel *>("Aufgabe")->text(),
                 QString("Aufgabe %1 von 10: Lege %1.").arg(task));
        KeysInto(practice, "Alt+P");
        QVERIFY(QTest::qWaitForWindowActive(&window.form));
        window.keys(task == 10 ? "End Left 1 Right 0" : QString("End %1").arg(task));
        window.keys(QStringLiteral("Alt+Ü"));
        QVERIFY(QTest::qWaitForWindowActive(practice));
        KeysInto(practice, "Return"); // "Prüfen"
        QCOMPARE(practice->findChild<QLabel *>("Rückmeldung")->text(), QString("Richtig!"));
        KeysInto(practice, "Return"); // on to the next task, or the round's end
    }
    QVERIFY(practice->findChild<QLabel *>("Stand")->text().startsWith("10 von 10 richtig, in "));
}

QTEST_MAIN(PracticeExercisesTest)
#include "tst_practice_exercises.moc"
