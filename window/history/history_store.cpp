/*
 * Finds, reads, extends and rewrites the CSV files that hold the rounds. The folder is looked up
 * in the settings at each call: with none chosen there is a single file in the standard folder,
 * while in a chosen folder each machine writes a file of its own and reads the others' too.
 * Appending and deleting change the own file alone, and hold its lock from before the reading
 * until the writing is done. Failed writes are thrown as UserError with a German text; ReadRounds
 * passes over files it can't open.
 */
#include "history_store.h"

#include "user_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>

namespace {

const QString FolderKey = QStringLiteral("Verlauf/Ordner");
// A write takes milliseconds: a lock held longer is a copy of the program
// busy with a file on a slow share, and the round waits for the next.
constexpr int LockPatience = 250;

QString Reason(const QFileDevice &file)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()),
                                        file.errorString());
}

[[noreturn]] void CannotWrite(const QString &reason)
{
    throw UserError(QStringLiteral("Der Verlauf lässt sich nicht schreiben (%1). Das Üben geht "
                                   "weiter; was nicht geschrieben ist, folgt mit der nächsten "
                                   "Runde.")
                        .arg(reason)
                        .toStdString());
}

// A failed change isn't queued for a second try, so unlike CannotWrite this text promises none.
[[noreturn]] void CannotChange(const QString &reason)
{
    throw UserError(
        QStringLiteral("Der Verlauf lässt sich nicht ändern (%1).").arg(reason).toStdString());
}

// The lock beside the file, shared by every copy of the program on this
// computer; the folder made where it is missing.
class FileLock {
public:
    explicit FileLock(const QString &file) : lock_(file + QStringLiteral(".lock"))
    {
        // The lock file can't be created in a missing folder, so the folder comes first. If making
        // it fails, tryLock fails too and reason() names the lock file.
        QDir().mkpath(QFileInfo(file).absolutePath());
        locked_ = lock_.tryLock(LockPatience);
    }
    bool locked() const { return locked_; }
    QString reason() const
    {
        return lock_.error() == QLockFile::LockFailedError
                   ? QStringLiteral("er ist von einem anderen Abakus belegt")
                   : QStringLiteral("die Sperrdatei %1 lässt sich nicht anlegen")
                         .arg(QDir::toNativeSeparators(lock_.fileName()));
    }

private:
    QLockFile lock_;
    bool locked_ = false;
};

QString StandardFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// The view points into the array and copies nothing, so callers keep the array in a variable for
// as long as they use the view.
std::string_view Bytes(const QByteArray &bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

// The whole file where it is that short, else its last byte: what an
// appendix needs to know of it.
std::string FileEnd(QFile &file)
{
    // A file of 3 bytes comes back whole, one of 4 as its last byte alone. The file must be open
    // for reading and still at its start.
    const qint64 size = file.size();
    if (size > 3)
        file.seek(size - 1);
    return file.readAll().toStdString();
}

} // namespace

QString HistoryPlace::ChosenFolder()
{
    return QSettings().value(FolderKey).toString();
}

// The default folder chosen is the default again: one file, verlauf.csv.
void HistoryPlace::ChooseFolder(const QString &folder)
{
    // Without the key, OwnFile and FilesToRead go back to the single file. Comparing as QDir lets
    // a trailing slash make no difference.
    QSettings settings;
    if (folder.isEmpty() || QDir(folder) == QDir(StandardFolder()))
        settings.remove(FolderKey);
    else
        settings.setValue(FolderKey, folder);
}

QString HistoryPlace::Folder()
{
    const QString chosen = ChosenFolder();
    return chosen.isEmpty() ? StandardFolder() : chosen;
}

QString HistoryPlace::MachineName()
{
    QString name = qEnvironmentVariable("ABAKUS_MACHINE_NAME");
    if (name.isEmpty())
        name = QSysInfo::machineHostName();
    // The name becomes part of a file name: "pc 1" turns into "pc_1", ".pc" into "Rechner.pc" and
    // an empty name into "Rechner".
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    return name.isEmpty() || name.startsWith(QLatin1Char('.')) ? QStringLiteral("Rechner") + name
                                                               : name;
}

QString HistoryPlace::OwnFile()
{
    const QString file = ChosenFolder().isEmpty()
                             ? QStringLiteral("verlauf.csv")
                             : QStringLiteral("verlauf-%1.csv").arg(MachineName());
    return QDir(Folder()).filePath(file);
}

QStringList HistoryPlace::FilesToRead()
{
    // The own file leads the list even if it doesn't exist yet; ReadRounds then skips it.
    QStringList files{OwnFile()};
    if (ChosenFolder().isEmpty())
        return files;
    const QDir folder(Folder());
    // The pattern leaves out the lock files, which end in ".lock". The own file matches it and is
    // passed over, or its rounds would count twice.
    for (const QString &name :
         folder.entryList({QStringLiteral("verlauf-*.csv")}, QDir::Files, QDir::Name))
        if (folder.filePath(name) != files.front())
            files.append(folder.filePath(name));
    return files;
}

std::vector<RoundRecord> ReadRounds(const QStringList &files)
{
    // Rounds follow the order of the files, and aren't sorted across them.
    std::vector<RoundRecord> rounds;
    for (const QString &name : files) {
        QFile file(name);
        if (QFileInfo(name).isDir() || !file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        for (RoundRecord &round : RoundsIn(Bytes(bytes)))
            rounds.push_back(std::move(round));
    }
    return rounds;
}

QStringList NamesInRounds(const QStringList &files)
{
    QStringList names;
    for (const RoundRecord &round : ReadRounds(files))
        if (round.name != NoName)
            names.append(QString::fromStdString(round.name));
    // The first occurrence stays, so names keep the order in which they first appear.
    names.removeDuplicates();
    return names;
}

void HistoryWriter::append(const RoundRecord &round)
{
    // Queued before the write is tried: if that throws, the round stays in waiting_. After two
    // failed appends, the third writes three rounds at once.
    waiting_.push_back(round);
    writeWaiting();
}

void HistoryWriter::writeWaiting()
{
    if (waiting_.empty())
        return;
    const QString name = HistoryPlace::OwnFile();
    // Held until the function returns or throws, so no other copy that takes this lock can append
    // between reading the file's end and writing after it.
    const FileLock lock(name);
    if (!lock.locked())
        CannotWrite(lock.reason());
    if (QFileInfo(name).isDir())
        CannotWrite(QStringLiteral("%1 ist ein Ordner").arg(QDir::toNativeSeparators(name)));
    QFile file(name);
    std::string end;
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            CannotWrite(Reason(file));
        end = FileEnd(file);
        // A QFile that is still open can't be opened again in another mode.
        file.close();
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        CannotWrite(Reason(file));
    const std::string appendix = HistoryAppendix(end, waiting_);
    const qint64 written = file.write(appendix.data(), qint64(appendix.size()));
    // Data may still sit in QFile's buffer after write(), so a full disk can show only here.
    const bool flushed = file.flush();
    file.close();
    if (written != qint64(appendix.size()) || !flushed || file.error() != QFile::NoError) {
        // A part written is a line cut off, which reading keeps apart; the
        // whole waits for the next write.
        CannotWrite(Reason(file));
    }
    // Reached only when everything was written; each failure above throws and leaves the queue as
    // it was.
    waiting_.clear();
}

namespace {

// Reads the own file under its lock, passes it through the function and replaces it with the
// result. A missing file counts as empty and is created. Rounds in other machines' files stay.
void Rewrite(const std::function<std::string(const HistoryFile &)> &rewritten)
{
    const QString name = HistoryPlace::OwnFile();
    const FileLock lock(name);
    if (!lock.locked())
        CannotChange(lock.reason());
    QByteArray bytes;
    QFile file(name);
    if (file.exists()) {
        if (QFileInfo(name).isDir() || !file.open(QIODevice::ReadOnly))
            CannotChange(Reason(file));
        bytes = file.readAll();
        file.close();
    }
    const std::string text = rewritten(ReadHistory(Bytes(bytes)));
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failure leaves
    // the old history intact.
    QSaveFile saved(name);
    if (!saved.open(QIODevice::WriteOnly))
        CannotChange(Reason(saved));
    // The result needs no check here: after a failed write, commit() returns false.
    saved.write(text.data(), qint64(text.size()));
    if (!saved.commit())
        CannotChange(Reason(saved));
}

} // namespace

void DeleteRounds(const std::function<bool(const RoundRecord &)> &drop)
{
    // Capturing by reference is enough, as Rewrite calls the function before it returns.
    Rewrite([&](const HistoryFile &file) { return HistoryWithout(file, drop); });
}

void DeleteAllRounds()
{
    // The old content is still read first, so a file that can't be opened stops this too.
    Rewrite([](const HistoryFile &) { return EmptyHistory(); });
}

void SaveRounds(const QString &name, const std::vector<RoundRecord> &rounds)
{
    // Writes to a file the caller names, without the lock and without making its folder. An
    // existing file is replaced only once commit() succeeds.
    const std::string text = HistoryOf(rounds);
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        throw UserError(QStringLiteral("Die Datei lässt sich nicht speichern (%1).")
                            .arg(Reason(file))
                            .toStdString());
    file.write(text.data(), qint64(text.size()));
    if (!file.commit())
        throw UserError(QStringLiteral("Die Datei lässt sich nicht speichern (%1).")
                            .arg(Reason(file))
                            .toStdString());
}
