// How long the Verlauf of 100,000 rounds takes to open: from "Verlauf …"
// to the filters, the chart and the table filled, off-screen; and the
// reading and parsing alone. Medians of 5 runs; the file is made in a
// folder of the benchmark's own.
//   history_open [rounds, default 100000]

#include "history_store.h"
#include "history_window.h"
#include "kept_settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

// One name holds a semicolon and another letters beyond ASCII, so the rounds written and read back
// are not all plain text.
const char *const Names[] = {"Mia", "Ben", "Jörg Groß", "Ada; Lovelace", "Emil", "Lea"};
const char *const Exercises[] = {"Ablesen", "Blitzblick", "Einstellen", "Rechnen", "Blitzrechnen"};

void WriteRounds(int count)
{
    std::vector<RoundRecord> rounds;
    for (int index = 0; index < count; ++index) {
        // Days stop at 28, so every date exists in its month: index 27 is 28 January, index 28 is
        // 1 February. After 336 rounds the dates start again at 1 January of the same year.
        const int day = 1 + index % 28, month = 1 + index / 28 % 12;
        rounds.push_back(
            {QString::asprintf("2026-%02d-%02d", month, day).toStdString(),
             QString::asprintf("%02d:%02d:00", 8 + index % 8, index % 60).toStdString(),
             Names[index % 6], Exercises[index % 5], "Japanischer Soroban",
             "2 Stellen, Plus, mit Zehnerübergang, Einer zuerst", 10, index % 11, index % 3, 40, 31,
             120 + index % 50, RoundStatus::Finished});
    }
    const std::string bytes = HistoryOf(rounds);
    // The file is closed, and its last bytes flushed, when it goes out of scope here, before any
    // run reads it.
    QFile file(HistoryPlace::OwnFile());
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), qint64(bytes.size()));
}

// Sorts its own copy, so the caller's order stays. The list must not be empty; of five times it
// takes the third smallest.
double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform while the QApplication is built, so this must be set before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", folder.filePath("data").toLocal8Bit());
    QApplication app(argc, argv);
    NameTheSettings();
    // An argument that is no number counts as 0 rounds.
    const int count = argc > 1 ? QString(argv[1]).toInt() : 100000;
    QDir().mkpath(HistoryPlace::Folder());
    WriteRounds(count);

    std::vector<double> opened, read;
    for (int run = 0; run < 5; ++run) {
        QWidget practice;
        practice.resize(400, 600);
        practice.show();
        HistoryWindow history;
        QEventLoop shown;
        // Connected before the opening starts. A quit before exec() has no effect, so the signal
        // must come while the loop runs.
        QObject::connect(&history, &HistoryWindow::roundsShown, &shown, &QEventLoop::quit);
        QElapsedTimer taken;
        // Building the windows is left out of the time.
        taken.start();
        history.openBeside(practice, QStringLiteral("Mia"));
        shown.exec();
        opened.push_back(double(taken.nsecsElapsed()) / 1e6);
        taken.restart();
        const auto rounds = ReadRounds(HistoryPlace::FilesToRead());
        read.push_back(double(taken.nsecsElapsed()) / 1e6);
        // A count that differs from the rounds written ends the benchmark without figures.
        if (rounds.size() != std::size_t(count))
            return 1;
    }
    QTextStream(stdout) << "The Verlauf of " << count << " rounds ("
                        << QFileInfo(HistoryPlace::OwnFile()).size() / 1024
                        << " KiB), medians of 5 runs:\n  opened and shown: "
                        << QString::number(Median(opened), 'f', 0)
                        << " ms (target under 1000 ms)\n  read and parsed alone: "
                        << QString::number(Median(read), 'f', 0) << " ms\n";
    return 0;
}
