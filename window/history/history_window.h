#pragma once

#include "history_store.h"

#include <QFutureWatcher>
#include <QWidget>

#include <vector>

class HistoryChart;
class HistoryTable;
class QComboBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

// "Abakus – Verlauf": the rounds kept, filtered by name and exercise, as a
// chart of right answers per round and as a table, newest first. The
// filtered rounds can be saved as a file of their own; the folder opened
// or chosen; and rounds of this computer's file deleted, a name's or all,
// after a question. The files are read anew, off the UI thread, each time
// the window opens.
class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    HistoryWindow();
    ~HistoryWindow() override;

    // Over the practice window's place, so that it stands beside the
    // abacus as that window does, in Tafelbild too; the name typed there
    // chosen where the Verlauf has it.
    void openBeside(const QWidget &practice, const QString &name);
    // Whether the files are being read, or read and not shown yet.
    bool reading() const { return reading_.isRunning() || !shown_; }

signals:
    // The files are read and shown.
    void roundsShown();

private:
    void reload();
    void showRead();
    void fillFilters();
    void showFiltered();
    std::vector<RoundRecord> filtered() const;
    QString filteredInWords() const;

    void SaveClick();
    void OpenFolderClick();
    void ChooseFolderClick();
    void DeleteClick();

    std::vector<RoundRecord> all_;
    QString wantedName_;
    bool shown_ = false;
    QFutureWatcher<std::vector<RoundRecord>> reading_;

    QComboBox *names_ = nullptr, *exercises_ = nullptr;
    HistoryChart *chart_ = nullptr;
    HistoryTable *table_ = nullptr;
    QSortFilterProxyModel *sorted_ = nullptr;
    QTableView *view_ = nullptr;
    QLabel *told_ = nullptr;
    QPushButton *save_ = nullptr, *openFolder_ = nullptr, *chooseFolder_ = nullptr,
                *delete_ = nullptr;
};
