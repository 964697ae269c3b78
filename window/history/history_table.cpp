/*
 * Feeds rounds to Qt's views as a read-only grid, one row per round and one column per enumerator
 * before Columns. The owner hands over a whole list through setRounds, which resets the model;
 * after that the views pull cells through data and captions through headerData. Field gives a
 * cell's shown value, and the sort role reuses it except where that value would sort badly.
 */
#include "history_table.h"

namespace {

// In the order of the Column enum, since headerData indexes it by section; a column added there
// needs its caption at the same place here.
const char *const Headers[HistoryTable::Columns] = {
    "Datum",   "Uhrzeit",   "Name", "Übung",       "Abakus",   "Einstellungen", "Aufgaben",
    "Richtig", "Mit Hilfe", "Züge", "Mindestzüge", "Sekunden", "Status"};

QVariant Count(std::optional<int> count)
{
    // An empty variant leaves the cell blank, so a missing count is not mistaken for 0.
    return count ? QVariant(*count) : QVariant();
}

QVariant Field(const RoundRecord &round, int column)
{
    switch (column) {
    case HistoryTable::Date: return QString::fromStdString(round.date);
    case HistoryTable::Time: return QString::fromStdString(round.time);
    case HistoryTable::Name: return QString::fromStdString(round.name);
    case HistoryTable::Exercise: return QString::fromStdString(round.exercise);
    case HistoryTable::Abacus: return QString::fromStdString(round.abacus);
    case HistoryTable::Settings: return QString::fromStdString(round.settings);
    case HistoryTable::Tasks: return round.tasks;
    case HistoryTable::Right: return round.right;
    case HistoryTable::Helped: return round.helped;
    case HistoryTable::Moves: return Count(round.moves);
    case HistoryTable::FewestMoves: return Count(round.fewestMoves);
    case HistoryTable::Seconds: return qlonglong(round.seconds);
    case HistoryTable::Status: return QString::fromUtf8(StatusWord(round.status));
    }
    return {};
}

} // namespace

void HistoryTable::setRounds(std::vector<RoundRecord> rounds)
{
    beginResetModel();
    rounds_ = std::move(rounds);
    endResetModel();
}

int HistoryTable::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rounds_.size());
}

int HistoryTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns;
}

// The date sorts with its time; a number not counted below every count.
QVariant HistoryTable::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const RoundRecord &round = rounds_[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: return Field(round, index.column());
    case SortRole:
        // Both columns give the same key, so sorting by the time also goes by the date first.
        if (index.column() == Date || index.column() == Time)
            return QString::fromStdString(round.date + ' ' + round.time);
        if (index.column() == Moves || index.column() == FewestMoves) {
            const QVariant count = Field(round, index.column());
            // A round with 0 moves gives 0 and one without a count gives -1, so ascending order
            // puts the uncounted first.
            return count.isValid() ? count : QVariant(-1);
        }
        return Field(round, index.column());
    case Qt::TextAlignmentRole:
        // Relies on the number columns standing side by side in the enum, Tasks to Seconds.
        return index.column() >= Tasks && index.column() <= Seconds
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant();
    }
    return {};
}

QVariant HistoryTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < Columns)
        return QString::fromUtf8(Headers[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}
