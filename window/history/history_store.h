#pragma once

#include "round_history.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Where the Verlauf lives on disk, and its writing and reading.
//
// By default one file, verlauf.csv, in the user's data folder. Where the
// teacher chose a folder (a class share, say), every computer writes its
// own file there, verlauf-<computer>.csv, and the view reads all of them;
// this computer writes and deletes in its own file only. Two copies of the
// program share a file under a lock file beside it.
namespace HistoryPlace {
// The folder the teacher chose, kept in the settings; empty for the default,
// which choosing the default folder brings back.
QString ChosenFolder();
void ChooseFolder(const QString &folder);
// The folder in use now, and this computer's file in it.
QString Folder();
QString OwnFile();
// Every Verlauf file in the folder, this computer's first.
QStringList FilesToRead();
// This computer's name as files are named: ABAKUS_MACHINE_NAME where it is
// set, else the host's name.
QString MachineName();
} // namespace HistoryPlace

// Every round in the files, in the order of each file; files that cannot
// be read count as empty. Slow for a large Verlauf: call it off the UI
// thread.
std::vector<RoundRecord> ReadRounds(const QStringList &files);
// The names in them, each once, "ohne Name" left out.
QStringList NamesInRounds(const QStringList &files);

// Appends rounds to this computer's file, one write per round: the file
// opened, appended, flushed and closed. A round that could not be written
// waits, and goes with the next.
class HistoryWriter {
public:
    // Writes the round and any that wait; throws a UserError with the
    // message for the user where the file cannot be written now.
    void append(const RoundRecord &round);
    // Writes the rounds that wait, as append does.
    void writeWaiting();
    std::size_t waiting() const { return waiting_.size(); }

private:
    std::vector<RoundRecord> waiting_;
};

// Rewrites this computer's file, under the lock and whole or not at all,
// without the rounds `drop` picks. Throws a UserError where it cannot.
void DeleteRounds(const std::function<bool(const RoundRecord &)> &drop);
// The same for every line.
void DeleteAllRounds();

// Writes the rounds to a file of their own, as the Verlauf's file is
// written. Throws a UserError where it cannot.
void SaveRounds(const QString &file, const std::vector<RoundRecord> &rounds);
