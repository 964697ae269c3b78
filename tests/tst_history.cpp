// The Verlauf through the windows: a round written with its fields however
// it ends, and nothing for a teacher's own task; the view filtered by name
// and exercise, its chart's bars the rounds' right answers and its picture
// as drawn, the filtered rounds saved as a file, a name's rounds deleted
// from this computer's file only; a Verlauf that cannot be written told
// once while practice goes on; and two programs appending to one file at
// once, and two computers' files in one folder.

#include "announcement.h"
#include "history_chart.h"
#include "history_store.h"
#include "history_window.h"
#include "practice_fixture.h"
#include "user_error.h"
#include "window_fixture.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>

Q_DECLARE_METATYPE(RoundStatus)

namespace {

std::uint64_t Seed()
{
    return qEnvironmentVariable("ABAKUS_PRACTICE_SEED").toULongLong();
}

HistoryFile ReadOwnFile()
{
    QFile file(HistoryPlace::OwnFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return ReadHistory(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

void WriteFile(const QString &name, const std::string &bytes)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), qint64(bytes.size()));
}

RoundRecord Round(const char *date, const char *name, const char *exercise, int right)
{
    return {date, "10:00:00", name, exercise, "Japanischer Soroban", "3 Stellen", 10, right,
            0,    {},         {},   90,       RoundStatus::Finished};
}

QPushButton *Button(QWidget *window, const QString &text)
{
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

QRadioButton *Radio(QWidget *window, const QString &text)
{
    for (QRadioButton *button : window->findChildren<QRadioButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

QString Label(QWidget *window, const char *name)
{
    return window->findChild<QLabel *>(QString::fromUtf8(name))->text();
}

// A modal dialog the next click opens, answered as `answer` says once it
// shows.
void WhenADialogShows(const std::function<void(QWidget *)> &answer)
{
    QTimer::singleShot(0, [answer] {
        QWidget *dialog = nullptr;
        QTRY_VERIFY((dialog = QApplication::activeModalWidget()) != nullptr);
        answer(dialog);
    });
}

} // namespace

class HistoryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void aRoundIsWrittenWithItsFields();
    void aTenthTaskFinishesTheRoundAndOwnTasksWriteNothing();
    void theViewFiltersChartsSavesAndDeletes();
    void theChartAsDrawn_data();
    void theChartAsDrawn();
    void anUnwritableVerlaufIsToldOnce();
    void twoProgramsAppendToOneFileAndTwoComputersShareAFolder();

private:
    HistoryWindow *openHistory(PracticeWindow *practice);
    void typeName(PracticeWindow *practice, const QString &name);
};

void HistoryTest::init()
{
    ForgetSettings();
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    Kind = akEuropean;
    Column.fill(0);
    Upper.fill(0);
}

HistoryWindow *HistoryTest::openHistory(PracticeWindow *practice)
{
    ClickOn(Button(practice, "Verlau&f …"));
    HistoryWindow *history = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<HistoryWindow *>(top))
            history = found;
    if (history && !QTest::qWaitFor([history] { return !history->reading(); }))
        qWarning("the Verlauf is not read");
    return history;
}

void HistoryTest::typeName(PracticeWindow *practice, const QString &name)
{
    KeysInto(practice, "Alt+N");
    TypeInto(practice->windowHandle(), name);
    // The names in the Verlauf are offered as they match; Enter takes one.
    if (practice->findChild<QLineEdit *>("Name")->completer()->popup()->isVisible())
        KeysInto(practice, "Return");
}

// A round of setting, ended after its first task with "Runde beenden",
// under the name typed; the next round still running as the program
// closes. The name is offered from then on.
void HistoryTest::aRoundIsWrittenWithItsFields()
{
    std::optional<RoundRecord> written;
    {
        Window window;
        PracticeWindow *practice = OpenPractice(window.form);
        typeName(practice, "Mia");
        ClickOn(Radio(practice, "Einstellen"));
        PracticeNumbers numbers(Seed());
        const PracticeRound expected(Exercise::Set, 3, numbers);
        const QString digits = QString::number(expected.number());
        ClickOn(Button(practice, "Nächste Aufgabe"));
        KeysInto(practice, "Alt+P");
        QVERIFY(QTest::qWaitForWindowActive(&window.form));
        window.keys("Left Left " + QString(digits[0]) + " Right " + digits[1] + " Right " +
                    digits[2]);
        window.keys("Up Ctrl+Z"); // two moves of beads
        window.keys(QStringLiteral("Alt+Ü"));
        QVERIFY(QTest::qWaitForWindowActive(practice));
        KeysInto(practice, "Return");
        QCOMPARE(Label(practice, "Rückmeldung"), QString("Richtig!"));
        QVERIFY(ReadOwnFile().rounds.empty());
        ClickOn(Button(practice, "Runde beenden"));

        const HistoryFile file = ReadOwnFile();
        QCOMPARE(file.rounds.size(), 1u);
        written = file.rounds.front();
        QCOMPARE(QString::fromStdString(written->date),
                 QDate::currentDate().toString("yyyy-MM-dd"));
        QVERIFY(QTime::fromString(QString::fromStdString(written->time), "HH:mm:ss").isValid());
        const int laid = 3 - int(digits.count('0'));
        const auto fewest = FewestPresses(akEuropean, AbacusRods{}, expected.number());
        QCOMPARE(*written, (RoundRecord{written->date, written->time, "Mia", "Einstellen",
                                        "Europäischer Abakus", "3 Stellen", 1, 1, 0, 2 + laid,
                                        fewest, written->seconds, RoundStatus::Ended}));

        ClickOn(Button(practice, "Nächste Aufgabe")); // a round the program's end breaks off
        QCOMPARE(practice->findChild<QLineEdit *>("Name")->completer()->model()->index(0, 0).data(),
                 QVariant("Mia"));
    }
    const HistoryFile file = ReadOwnFile();
    QCOMPARE(file.rounds.size(), 2u);
    QCOMPARE(file.rounds[1].status, RoundStatus::Abandoned);
    QCOMPARE(file.rounds[1].tasks, 0);
    QCOMPARE(file.rounds[1].name, std::string("Mia"));
}

// Ten tasks of reading answered: "fertig", without a name; a teacher's own
// sum outside any round adds no line.
void HistoryTest::aTenthTaskFinishesTheRoundAndOwnTasksWriteNothing()
{
    Window window;
    PracticeWindow *practice = OpenPractice(window.form);
    PracticeNumbers numbers(Seed());
    PracticeRound expected(Exercise::Read, 3, numbers);
    ClickOn(Button(practice, "Nächste Aufgabe"));
    for (int task = 1; task <= TasksInRound; ++task) {
        const QString answer = QString::number(task == 3 ? 0 : expected.number());
        KeysInto(practice, answer.split(QString(), Qt::SkipEmptyParts).join(' ') + " Return");
        if (task < TasksInRound) {
            QCOMPARE(ReadOwnFile().rounds.size(), 0u);
            KeysInto(practice, "Return");
            expected.check(true);
            expected.next();
        }
    }
    HistoryFile file = ReadOwnFile();
    QCOMPARE(file.rounds.size(), 1u);
    const RoundRecord &round = file.rounds.front();
    QCOMPARE(round.name, std::string("ohne Name"));
    QCOMPARE(round.exercise, std::string("Ablesen"));
    QCOMPARE(round.tasks, 10);
    QCOMPARE(round.right, 9);
    QVERIFY(!round.moves && !round.fewestMoves);
    QCOMPARE(round.status, RoundStatus::Finished);
    KeysInto(practice, "Return"); // the round's end shown: nothing more written

    KeysInto(practice, "Alt+U");
    TypeInto(practice->windowHandle(), "2+3");
    KeysInto(practice, "Return");
    QVERIFY(Label(practice, "Aufgabe").contains("2 + 3"));
    KeysInto(practice, "Alt+Ü"); // the program goes on; the own task is no round
    QCOMPARE(ReadOwnFile().rounds.size(), 1u);
}

// Two computers' files in the teacher's folder. The name typed in the
// practice window is chosen; the table shows the filtered rounds newest
// first, the chart the same rounds oldest first. "Speichern unter …"
// writes them with today's date in the suggested name; "Verlauf löschen …"
// takes Mia's rounds from this computer's file only.
void HistoryTest::theViewFiltersChartsSavesAndDeletes()
{
    const QTemporaryDir share;
    HistoryPlace::ChooseFolder(share.path());
    qputenv("ABAKUS_MACHINE_NAME", "raum-12-a");
    const std::vector<RoundRecord> own{Round("2026-12-01", "Mia", "Rechnen", 5),
                                       Round("2026-12-03", "Ben", "Rechnen", 8),
                                       Round("2026-12-04", "Mia", "Ablesen", 10)};
    const std::vector<RoundRecord> other{Round("2026-12-02", "Mia", "Rechnen", 7),
                                         Round("2026-12-05", "Mia", "Rechnen", 9)};
    WriteFile(share.filePath("verlauf-raum-12-a.csv"), HistoryOf(own));
    WriteFile(share.filePath("verlauf-raum-12-b.csv"), HistoryOf(other));

    Window window;
    PracticeWindow *practice = OpenPractice(window.form);
    typeName(practice, "Mia");
    HistoryWindow *history = openHistory(practice);
    QVERIFY(history && history->isVisible());
    QCOMPARE(history->windowTitle(), QString("Abakus – Verlauf"));
    auto *names = history->findChild<QComboBox *>("Name");
    auto *exercises = history->findChild<QComboBox *>("Übung");
    auto *table = history->findChild<QTableView *>("Runden");
    auto *chart = history->findChild<HistoryChart *>();
    QCOMPARE(names->currentText(), QString("Mia"));
    QCOMPARE(table->model()->rowCount(), 4);

    exercises->setFocus();
    KeysInto(history, "Alt+B Down Down"); // "Alle Übungen", "Ablesen", "Rechnen"
    QCOMPARE(exercises->currentText(), QString("Rechnen"));
    QStringList dates;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        dates.append(table->model()->index(row, 0).data().toString());
    QCOMPARE(dates, QStringList({"2026-12-05", "2026-12-02", "2026-12-01"}));
    QCOMPARE(table->model()->headerData(7, Qt::Horizontal).toString(), QString("Richtig"));
    QCOMPARE(chart->rounds(),
             (std::vector<HistoryChart::Round>{
                 {5, 10, "2026-12-01"}, {7, 10, "2026-12-02"}, {9, 10, "2026-12-05"}}));
    QCOMPARE(chart->accessibleDescription(),
             QString("3 Runden Rechnen von Mia, zuletzt 9 von 10, davor im Schnitt 6,0."));

    const QString saved = share.filePath("gespeichert.csv");
    QString suggested;
    WhenADialogShows([&](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        suggested = files->selectedFiles().value(0);
        files->selectFile(saved);
        QMetaObject::invokeMethod(files, "accept");
    });
    ClickOn(Button(history, "&Speichern unter …"));
    QVERIFY(
        suggested.endsWith("verlauf-Mia-" + QDate::currentDate().toString("yyyy-MM-dd") + ".csv"));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().toStdString(), HistoryOf({other[1], other[0], own[0]}));

    WhenADialogShows([](QWidget *dialog) {
        auto *question = qobject_cast<QMessageBox *>(dialog);
        for (QAbstractButton *button : question->buttons())
            if (button->text() == "Runden von Mia löschen")
                button->click();
    });
    ClickOn(Button(history, "Verlauf &löschen …"));
    QTRY_VERIFY(!history->reading());
    QCOMPARE(ReadOwnFile().rounds, std::vector<RoundRecord>{own[1]});
    QCOMPARE(chart->rounds().size(), 2u); // the other computer's rounds stay

    // The default folder chosen again: this computer's one file there.
    const QString standard = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(standard);
    WhenADialogShows([&](QWidget *dialog) {
        auto *folders = qobject_cast<QFileDialog *>(dialog);
        folders->selectFile(standard);
        QMetaObject::invokeMethod(folders, "accept");
    });
    ClickOn(Button(history, "Ordner für den &Verlauf …"));
    QTRY_VERIFY(!history->reading());
    QCOMPARE(HistoryPlace::OwnFile(), QDir(standard).filePath("verlauf.csv"));
    QCOMPARE(chart->rounds().size(), 0u);
    qunsetenv("ABAKUS_MACHINE_NAME");
}

void HistoryTest::theChartAsDrawn_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("light") << false << 1.0;
    QTest::newRow("dark at 200 %") << true << 2.0;
}

// Drawn as the reference shows it: axes, counts, dates, and a bar per
// round. ABAKUS_WRITE_REFERENCES=1 writes the references anew.
void HistoryTest::theChartAsDrawn()
{
    QFETCH(bool, dark);
    QFETCH(qreal, ratio);
    HistoryChart chart;
    if (dark)
        chart.setPalette(DarkScheme());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    chart.setFont(font);
    std::vector<HistoryChart::Round> rounds;
    for (const int right : {3, 5, 0, 8, 10, 9, 7})
        rounds.push_back({right, 10, QString("2026-12-%1").arg(rounds.size() + 10)});
    chart.setRounds(rounds, "Rechnen von Mia");
    chart.resize(360, 180);
    QImage drawn(chart.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(ratio);
    chart.render(&drawn);

    const QString name = QString(ABAKUS_TEST_REFERENCES "/history_chart_%1.png")
                             .arg(QTest::currentDataTag())
                             .replace(' ', '_')
                             .remove('%');
    if (qEnvironmentVariableIsSet("ABAKUS_WRITE_REFERENCES"))
        QVERIFY(drawn.save(name));
    const QImage reference(name);
    if (drawn.convertToFormat(QImage::Format_RGB32) !=
        reference.convertToFormat(QImage::Format_RGB32)) {
        drawn.save(QDir::temp().filePath(QFileInfo(name).fileName()));
        QFAIL(qPrintable("drawn otherwise than " + name + "; see the temporary folder"));
    }
}

// The own file a folder: the first round's end says so once, and the
// rounds go on; once the file can be written, both rounds are.
void HistoryTest::anUnwritableVerlaufIsToldOnce()
{
    QVERIFY(QDir().mkpath(HistoryPlace::OwnFile()));
    Window window;
    PracticeWindow *practice = OpenPractice(window.form);
    QStringList said;
    connect(practice->findChild<Announcement *>(), &Announcement::said, this,
            [&](const QString &message) { said.append(message); });
    for (int round = 0; round < 2; ++round) {
        ClickOn(Button(practice, "Nächste Aufgabe"));
        QVERIFY(Label(practice, "Aufgabe").startsWith("Aufgabe 1 von 10"));
        ClickOn(Button(practice, "Runde beenden"));
    }
    const QStringList told = said.filter("Verlauf");
    QCOMPARE(told.size(), 1);
    QVERIFY(told.front().startsWith("Der Verlauf lässt sich nicht schreiben ("));
    QVERIFY(told.front().contains("ist ein Ordner"));
    QCOMPARE(Label(practice, "Verlauf-Hinweis"), told.front());
    QVERIFY(ReadRounds({HistoryPlace::OwnFile()}).empty()); // a folder reads as no round
    QVERIFY_THROWS_EXCEPTION(UserError, DeleteAllRounds());

    QVERIFY(QDir(HistoryPlace::OwnFile()).removeRecursively());
    ClickOn(Button(practice, "Nächste Aufgabe"));
    ClickOn(Button(practice, "Runde beenden"));
    QCOMPARE(ReadOwnFile().rounds.size(), 3u);
    QCOMPARE(Label(practice, "Verlauf-Hinweis"), QString());
}

// Two programs on this computer append 200 rounds each to one file at
// once: all 400 are there, each whole. Two computers' files in one folder
// are both read.
void HistoryTest::twoProgramsAppendToOneFileAndTwoComputersShareAFolder()
{
    const QTemporaryDir share;
    std::vector<std::unique_ptr<QProcess>> programs;
    const auto start = [&](const QString &machine, const QString &folder) {
        auto program = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ABAKUS_MACHINE_NAME", machine);
        program->setProcessEnvironment(environment);
        program->setProcessChannelMode(QProcess::ForwardedChannels);
        program->start(ABAKUS_HISTORY_APPENDER, {folder, machine, "200"});
        programs.push_back(std::move(program));
    };
    start("a", QString());
    start("b", QString());
    for (const auto &program : programs)
        QVERIFY(program->waitForFinished(60000) && program->exitCode() == 0);
    const HistoryFile file = ReadOwnFile();
    QCOMPARE(file.rounds.size(), 400u);
    QCOMPARE(file.lines.size(), 401u); // the header and the rounds: no line cut

    programs.clear();
    start("raum-a", share.path());
    start("raum-b", share.path());
    for (const auto &program : programs)
        QVERIFY(program->waitForFinished(60000) && program->exitCode() == 0);
    HistoryPlace::ChooseFolder(share.path());
    QSet<QString> names;
    for (const RoundRecord &round : ReadRounds(HistoryPlace::FilesToRead()))
        names.insert(QString::fromStdString(round.name));
    QCOMPARE(names, (QSet<QString>{"raum-a", "raum-b"}));
}

QTEST_MAIN(HistoryTest)
#include "tst_history.moc"
