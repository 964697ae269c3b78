/*
 * Shows the stored rounds in a window and lets the user narrow, save and delete them. Opening it,
 * choosing a folder or deleting rounds calls reload, which reads the files on a worker thread; the
 * watcher's finished signal then brings control back to showRead on the UI thread. That keeps the
 * full list in all_, refills the two filters and calls showFiltered, which hands the matching
 * rounds to the chart and the table model. A change of filter repeats only this last step, on the
 * rounds already in memory. The view sees the model through a sorting proxy, so its row numbers
 * differ from the model's.
 */
#include "history_window.h"

#include "error_report.h"
#include "history_chart.h"
#include "history_table.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTableView>
#include <QUrl>
#include <QWindow>
#include <QtConcurrent>

#include <algorithm>

namespace {

QComboBox *Filter(const char *name)
{
    // Made without a parent; the layout it is put into gives it to the window, which then deletes
    // it.
    auto *box = new QComboBox;
    box->setObjectName(QString::fromUtf8(name));
    box->setAccessibleName(QString::fromUtf8(name));
    // A long name is shown whole in the list, not in the box.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    return box;
}

QPushButton *Button(const QString &caption, const char *name)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

// The choices of a filter: "Alle …" first, with no text to match, then each
// value once, in German order.
void FillFilter(QComboBox &box, const QString &all, QStringList values)
{
    // The choice is remembered by its data before the box is emptied, so that it survives a new
    // reading even where its position in the list changes.
    const QString was = box.currentData().toString();
    values.removeDuplicates();
    std::sort(values.begin(), values.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    // Clearing and refilling change the current index, and each change would run showFiltered on
    // half-filled boxes. The caller therefore has to call showFiltered itself.
    const QSignalBlocker quiet(box);
    box.clear();
    box.addItem(all, QString());
    for (const QString &value : values)
        box.addItem(value, value);
    // findData gives -1 for a value no longer among the rounds, say a name just deleted; max turns
    // that into 0, the "Alle …" entry.
    box.setCurrentIndex(std::max(0, box.findData(was)));
}

bool Matches(const QComboBox &box, const std::string &value)
{
    const QString wanted = box.currentData().toString();
    return wanted.isEmpty() || wanted == QString::fromStdString(value);
}

} // namespace

HistoryWindow::HistoryWindow() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("Verlauf"));
    setWindowTitle(QStringLiteral("Abakus – Verlauf"));
    names_ = Filter("Name");
    exercises_ = Filter("Übung");
    chart_ = new HistoryChart;
    table_ = new HistoryTable(this);
    sorted_ = new QSortFilterProxyModel(this);
    // Clicking a header reorders the proxy only; the rounds inside table_ stay in the order
    // showFiltered gave them.
    sorted_->setSourceModel(table_);
    sorted_->setSortRole(HistoryTable::SortRole);
    view_ = new QTableView;
    view_->setObjectName(QStringLiteral("Runden"));
    view_->setAccessibleName(QStringLiteral("Runden"));
    view_->setModel(sorted_);
    view_->setSortingEnabled(true);
    view_->sortByColumn(HistoryTable::Date, Qt::DescendingOrder); // newest first
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->setTabKeyNavigation(false); // Tab goes on to the buttons
    told_ = new QLabel;
    told_->setObjectName(QStringLiteral("Verlauf-Stand"));
    told_->setWordWrap(true);
    told_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    save_ = Button(QStringLiteral("&Speichern unter …"), "Speichern unter");
    openFolder_ = Button(QStringLiteral("&Ordner öffnen"), "Ordner öffnen");
    chooseFolder_ = Button(QStringLiteral("Ordner für den &Verlauf …"), "Ordner für den Verlauf");
    delete_ = Button(QStringLiteral("Verlauf &löschen …"), "Verlauf löschen");
    auto *close = Button(QStringLiteral("S&chließen"), "Schließen");

    auto *filters = new QFormLayout;
    filters->addRow(QStringLiteral("&Name:"), names_);
    filters->addRow(QStringLiteral("Ü&bung:"), exercises_);
    // Two columns, so that the window fits the room beside the abacus.
    auto *buttons = new QGridLayout;
    buttons->addWidget(save_, 0, 0);
    buttons->addWidget(openFolder_, 0, 1);
    buttons->addWidget(chooseFolder_, 1, 0);
    buttons->addWidget(delete_, 1, 1);
    buttons->addWidget(close, 2, 1);
    auto *all = new QVBoxLayout(this);
    all->addLayout(filters);
    all->addWidget(chart_);
    all->addWidget(view_, 1);
    all->addWidget(told_);
    all->addLayout(buttons);

    for (QComboBox *box : {names_, exercises_})
        connect(box, &QComboBox::currentIndexChanged, this, &HistoryWindow::showFiltered);
    connect(&reading_, &QFutureWatcher<std::vector<RoundRecord>>::finished, this,
            &HistoryWindow::showRead);
    // Saving and deleting may throw a UserError, and an exception must not pass from a slot into
    // Qt's event loop, so both run inside ReportErrors.
    connect(save_, &QPushButton::clicked, this, [this] { ReportErrors([this] { SaveClick(); }); });
    connect(openFolder_, &QPushButton::clicked, this, &HistoryWindow::OpenFolderClick);
    connect(chooseFolder_, &QPushButton::clicked, this, &HistoryWindow::ChooseFolderClick);
    connect(delete_, &QPushButton::clicked, this,
            [this] { ReportErrors([this] { DeleteClick(); }); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

// A reading still running is waited for: it holds no lock and ends soon.
HistoryWindow::~HistoryWindow()
{
    reading_.waitForFinished();
}

void HistoryWindow::openBeside(const QWidget &practice, const QString &name)
{
    // Only kept here, because the names to choose from are known once the files are read; showRead
    // uses it.
    wantedName_ = name;
    // A window already open keeps the place and size the user gave it and is only brought to the
    // front.
    if (!isVisible()) {
        // Where the practice window stands, as wide as the room to the
        // screen's right edge allows.
        const QRect place = practice.frameGeometry();
        const QRect room = practice.screen()->availableGeometry();
        const QSize least = minimumSizeHint();
        // With a screen 1920 wide from 0, the practice window at 1300 and 500 wide, a minimum of
        // 400 and a hint of 800, the room to the right is 620, so the width becomes 620. Where the
        // minimum or the practice window is wider than that room, the larger wins, up to the
        // screen's width. The + 1 is there because QRect::right() is the last column inside.
        const int width =
            std::min(std::max({least.width(), place.width(),
                               std::min(sizeHint().width(), room.right() + 1 - place.left())}),
                     room.width());
        const int height = std::min(std::max({least.height(), place.height(), sizeHint().height()}),
                                    room.height());
        resize(width, height);
        // Shifts the window left or up where it would run off the screen: 700 wide at 1300 on that
        // screen, it moves to 1220. The size was capped to the room before, so the upper bound of
        // each clamp is not below the lower one, as std::clamp requires.
        move(std::clamp(place.left(), room.left(), room.right() + 1 - width),
             std::clamp(place.top(), room.top(), room.bottom() + 1 - height));
        // Asking for the id creates the native window; before that windowHandle() would be null.
        winId();
        windowHandle()->setTransientParent(practice.windowHandle());
    }
    show();
    raise();
    activateWindow();
    reload();
}

void HistoryWindow::reload()
{
    // One reading at a time: a call during a reading starts nothing, and the running one still
    // ends in showRead.
    if (reading_.isRunning())
        return;
    // Cleared before the reading starts, so that reading() stays true without a gap until showRead
    // has filled the window.
    shown_ = false;
    told_->setText(QStringLiteral("Der Verlauf wird gelesen …"));
    // The list of files is made here on the UI thread and handed to the worker, which touches no
    // member of the window.
    reading_.setFuture(QtConcurrent::run(&ReadRounds, HistoryPlace::FilesToRead()));
}

void HistoryWindow::showRead()
{
    all_ = reading_.result();
    fillFilters();
    if (!wantedName_.isEmpty()) {
        const int found = names_->findData(wantedName_);
        if (found >= 0)
            names_->setCurrentIndex(found);
        // Used once, so that a later reload, after a deletion for instance, keeps the name then
        // chosen in the filter.
        wantedName_.clear();
    }
    // Needed even after setCurrentIndex, which signals nothing where the index stays the same or
    // no name was wanted.
    showFiltered();
    // Set before the signal, so that a receiver asking reading() gets false.
    shown_ = true;
    emit roundsShown();
}

void HistoryWindow::fillFilters()
{
    QStringList names, exercises;
    // Taken from all rounds and not the filtered ones, so that a choice in one filter does not
    // shorten the other's list. Duplicates go in FillFilter.
    for (const RoundRecord &round : all_) {
        names.append(QString::fromStdString(round.name));
        exercises.append(QString::fromStdString(round.exercise));
    }
    FillFilter(*names_, QStringLiteral("Alle Namen"), names);
    FillFilter(*exercises_, QStringLiteral("Alle Übungen"), exercises);
}

std::vector<RoundRecord> HistoryWindow::filtered() const
{
    std::vector<RoundRecord> rounds;
    for (const RoundRecord &round : all_)
        if (Matches(*names_, round.name) && Matches(*exercises_, round.exercise))
            rounds.push_back(round);
    return rounds;
}

// "Rechnen von Mia", "von Mia", "Rechnen", or nothing for every round.
QString HistoryWindow::filteredInWords() const
{
    QStringList words;
    // The data is tested and not the text, since the "Alle …" entry has a text too.
    if (!exercises_->currentData().toString().isEmpty())
        words.append(exercises_->currentText());
    if (!names_->currentData().toString().isEmpty())
        words.append(QStringLiteral("von ") + names_->currentText());
    return words.join(QLatin1Char(' '));
}

// The table as sorted; the chart in the order the rounds were played.
void HistoryWindow::showFiltered()
{
    std::vector<RoundRecord> rounds = filtered();
    // Stable, so that rounds with the same date and time stay in the order they were read.
    std::stable_sort(rounds.begin(), rounds.end(), [](const RoundRecord &a, const RoundRecord &b) {
        return std::tie(a.date, a.time) < std::tie(b.date, b.time);
    });
    std::vector<HistoryChart::Round> bars;
    for (const RoundRecord &round : rounds)
        bars.push_back({round.right, round.tasks, QString::fromStdString(round.date)});
    chart_->setRounds(std::move(bars), filteredInWords());
    // Hands the list over, so the bars have to be built before this, and the count below comes
    // from the table.
    table_->setRounds(std::move(rounds));
    view_->resizeColumnsToContents();
    // The keyboard arrives on the newest round's first cell, which a screen
    // reader reads with its header.
    view_->setCurrentIndex(sorted_->index(0, 0));
    const QString folder = QDir::toNativeSeparators(HistoryPlace::Folder());
    // The folder goes in last, so that a percent sign and digit in its path is not taken for a
    // place to fill.
    told_->setText(QStringLiteral("%1 von %2 Runden. Der Verlauf liegt in %3.")
                       .arg(table_->rowCount())
                       .arg(all_.size())
                       .arg(folder));
    save_->setEnabled(table_->rowCount() > 0);
}

void HistoryWindow::SaveClick()
{
    QString suggested = QStringLiteral("verlauf-");
    if (!names_->currentData().toString().isEmpty())
        suggested += names_->currentText() + QLatin1Char('-');
    suggested +=
        QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".csv");
    // A slash in a name would be read as a folder in the path: "Mia/Ben" gives a file beginning
    // "verlauf-Mia_Ben-".
    suggested.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString file = QFileDialog::getSaveFileName(
        this, QStringLiteral("Verlauf speichern unter"),
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(suggested),
        QStringLiteral("CSV-Dateien (*.csv)"));
    if (file.isEmpty())
        return;
    // In the order the table shows them.
    std::vector<RoundRecord> rounds;
    // Goes through the proxy's rows and maps each back to the model's: with five rounds played at
    // different times and the newest first, row 0 is the model's row 4.
    for (int row = 0; row < sorted_->rowCount(); ++row)
        rounds.push_back(
            table_->rounds()[std::size_t(sorted_->mapToSource(sorted_->index(row, 0)).row())]);
    // Throws where the file cannot be written, so the message below appears only after a
    // successful save.
    SaveRounds(file, rounds);
    told_->setText(QStringLiteral("%1 Runden gespeichert in %2.")
                       .arg(rounds.size())
                       .arg(QDir::toNativeSeparators(file)));
}

void HistoryWindow::OpenFolderClick()
{
    const QString folder = HistoryPlace::Folder();
    // The folder may not exist yet; where it does, this changes nothing.
    QDir().mkpath(folder);
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

// A folder chosen takes the place of the default at once, for this
// computer's next rounds and for the view.
void HistoryWindow::ChooseFolderClick()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Ordner für den Verlauf"), HistoryPlace::Folder());
    if (folder.isEmpty())
        return;
    // Must come before reload, which asks HistoryPlace for the files of the folder in use.
    HistoryPlace::ChooseFolder(folder);
    reload();
}

// The rounds of the name chosen, or every round, from this computer's
// file; rounds in other computers' files stay.
void HistoryWindow::DeleteClick()
{
    // Only the name filter counts here; an exercise chosen does not narrow what is deleted.
    const QString name = names_->currentData().toString();
    QMessageBox question(QMessageBox::Question, QStringLiteral("Verlauf löschen"),
                         QStringLiteral("Runden aus dem Verlauf dieses Rechners löschen? Das lässt "
                                        "sich nicht rückgängig machen."),
                         QMessageBox::NoButton, this);
    QPushButton *ofName =
        name.isEmpty() ? nullptr
                       : question.addButton(QStringLiteral("Runden von %1 löschen").arg(name),
                                            QMessageBox::DestructiveRole);
    QPushButton *every =
        question.addButton(QStringLiteral("Alle Runden löschen"), QMessageBox::DestructiveRole);
    QPushButton *keep = question.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    // Enter on the open question keeps the rounds.
    question.setDefaultButton(keep);
    question.exec();
    // ofName is null where no name is chosen, so it is tested first: a null clickedButton() would
    // otherwise equal it.
    if (ofName && question.clickedButton() == ofName)
        DeleteRounds([wanted = name.toStdString()](const RoundRecord &round) {
            return round.name == wanted;
        });
    else if (question.clickedButton() == every)
        DeleteAllRounds();
    else
        return;
    // Reached only after a deletion that succeeded; cancelling returns above, and a failure throws
    // past it.
    reload();
}
