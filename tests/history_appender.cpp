// A program of the tests: appends rounds to this computer's Verlauf, as
// the practice window does at each round's end, as fast as it can.
//   history_appender <folder, or "" for the default> <name> <rounds>

#include "history_store.h"
#include "kept_settings.h"
#include "user_error.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    NameTheSettings();
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4)
        return 2;
    if (!arguments[1].isEmpty())
        HistoryPlace::ChooseFolder(arguments[1]);
    const RoundRecord round{"2026-12-18",
                            "10:00:00",
                            arguments[2].toStdString(),
                            "Rechnen",
                            "Japanischer Soroban",
                            "2 Stellen; Plus",
                            10,
                            7,
                            1,
                            40,
                            30,
                            95,
                            RoundStatus::Finished};
    HistoryWriter writer;
    for (int written = 0; written < arguments[3].toInt(); ++written) {
        try {
            writer.append(round);
        } catch (const UserError &) {
            // the file was locked for long: the round waits for the next
        }
    }
    for (int tries = 0; writer.waiting() > 0; ++tries) {
        try {
            writer.writeWaiting();
        } catch (const UserError &error) {
            if (tries == 100) {
                QTextStream(stderr) << QString::fromStdString(error.message()) << '\n';
                return 1;
            }
        }
    }
    return 0;
}
