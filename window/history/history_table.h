#pragma once

#include "round_history.h"

#include <QAbstractTableModel>

#include <vector>

// The rounds as the Verlauf's table shows them, a column for each of the
// file's, under the same headers. Sorted by its sort role, numbers sort as
// numbers and the date with its time.
class HistoryTable : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int SortRole = Qt::UserRole;
    enum Column {
        Date,
        Time,
        Name,
        Exercise,
        Abacus,
        Settings,
        Tasks,
        Right,
        Helped,
        Moves,
        FewestMoves,
        Seconds,
        Status,
        Columns
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setRounds(std::vector<RoundRecord> rounds);
    const std::vector<RoundRecord> &rounds() const { return rounds_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<RoundRecord> rounds_;
};
