#include "chain_exercise.h"

#include "chain_figure.h"
#include "chain_voice.h"
#include "kept_settings.h"
#include "practice_board.h"
#include "practice_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QStringList OperationNames{"Plus", "Plus und Minus"};
const QStringList DisplayNames{"Perlen", "Ziffern"};
const QString Own = QStringLiteral("Eigene");
const QString DigitsKey = QStringLiteral("Stellen"), NumbersKey = QStringLiteral("Zahlen"),
              TaktKey = QStringLiteral("Takt"), OperationsKey = QStringLiteral("Rechenart"),
              DisplayKey = QStringLiteral("Anzeige"), ReadAloudKey = QStringLiteral("Vorlesen");
constexpr int ListLines = 6; // seen at once; a longer chain scrolls

// "1,5 s", "0,75 s".
QString TaktName(int milliseconds)
{
    return QLocale(QLocale::German).toString(milliseconds / 1000.0, 'g', 3) + QStringLiteral(" s");
}

// A control of the page: named after the exercise for tests, and as its
// label says for a screen reader.
template <typename Control> Control *Named(Control *control, const QString &name)
{
    control->setObjectName(QStringLiteral("Blitzrechnen: ") + name);
    control->setAccessibleName(name);
    return control;
}

QComboBox *Choices(const QString &name, const QStringList &items)
{
    auto *box = Named(new QComboBox, name);
    box->addItems(items);
    return box;
}

QSpinBox *Count(const QString &name, int least, int most)
{
    auto *box = Named(new QSpinBox, name);
    box->setRange(least, most);
    return box;
}

QString Sign(const ChainNumber &number, int index)
{
    if (index == 0)
        return {};
    return number.minus ? QStringLiteral("−") : QStringLiteral("+");
}

} // namespace

ChainExercise::ChainExercise(ExerciseHost &host, std::unique_ptr<ChainClock> clock)
    : PracticeExercise(host), clock_(std::move(clock)),
      player_(*clock_, [this](const FlashEvent &event) { flash(event); }), chains_(host.seed())
{
}

ChainExercise::ChainExercise(ExerciseHost &host)
    : ChainExercise(host, std::make_unique<SteadyChainClock>())
{
}

ChainExercise::~ChainExercise() = default;

QWidget *ChainExercise::settingsPage()
{
    if (!page_)
        buildSettings();
    return page_;
}

void ChainExercise::buildSettings()
{
    QFormLayout &settings = newPage(page_);
    level_ = Named(new QComboBox, QStringLiteral("Stufe"));
    for (std::size_t level = 1; level <= FlashLevels.size(); ++level)
        level_->addItem(QStringLiteral("Stufe %1").arg(level));
    level_->addItem(Own);
    digits_ = Count(QStringLiteral("Stellen"), FlashLeastDigits, FlashMostDigits);
    numbers_ = Count(QStringLiteral("Zahlen"), FlashLeastNumbers, FlashMostNumbers);
    takt_ = Named(new QComboBox, QStringLiteral("Takt"));
    for (const int milliseconds : FlashTakts)
        takt_->addItem(TaktName(milliseconds), milliseconds);
    operations_ = Choices(QStringLiteral("Rechenart"), OperationNames);
    display_ = Choices(QStringLiteral("Anzeige"), DisplayNames);
    readAloud_ = Named(new QCheckBox(QStringLiteral("&Vorlesen")), QStringLiteral("Vorlesen"));
    settings.addRow(QStringLiteral("S&tufe:"), level_);
    settings.addRow(QStringLiteral("&Stellen:"), digits_);
    settings.addRow(QStringLiteral("Za&hlen:"), numbers_);
    settings.addRow(QStringLiteral("Ta&kt:"), takt_);
    settings.addRow(QStringLiteral("Rechen&art:"), operations_);
    settings.addRow(QStringLiteral("Anzei&ge:"), display_);
    settings.addRow(readAloud_);
    setLevelValues();
    const auto changed = [this] { host_.settingsChanged(); };
    connect(level_, &QComboBox::currentIndexChanged, this, &ChainExercise::LevelChange);
    connect(digits_, &QSpinBox::valueChanged, this, &ChainExercise::ValueChange);
    connect(numbers_, &QSpinBox::valueChanged, this, &ChainExercise::ValueChange);
    connect(takt_, &QComboBox::currentIndexChanged, this, &ChainExercise::ValueChange);
    connect(operations_, &QComboBox::currentIndexChanged, this, changed);
    connect(display_, &QComboBox::currentIndexChanged, this, changed);
    connect(readAloud_, &QCheckBox::toggled, this, &ChainExercise::ReadAloudClick);
}

// Under the task: the chain large while it runs, its list after the
// check, in one place; and the replay.
QWidget *ChainExercise::workArea()
{
    if (work_)
        return work_;
    work_ = new QWidget;
    auto *column = new QVBoxLayout(work_);
    column->setContentsMargins(0, 0, 0, 0);
    figure_ = new ChainFigure;
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("Kette"));
    list_->setAccessibleName(QStringLiteral("Kette"));
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list_->setMaximumHeight(list_->fontMetrics().height() * ListLines + 2 * list_->frameWidth());
    shown_ = new QStackedWidget;
    shown_->addWidget(figure_);
    shown_->addWidget(list_);
    replay_ = new QPushButton(QStringLiteral("Noch einmal &langsam"));
    replay_->setObjectName(QStringLiteral("Noch einmal langsam"));
    replay_->setEnabled(false);
    column->addWidget(shown_);
    column->addWidget(replay_, 0, Qt::AlignLeft);
    connect(replay_, &QPushButton::clicked, this, &ChainExercise::ReplayClick);
    return work_;
}

ChainExercise::Settings ChainExercise::settings() const
{
    return {{digits_->value(), numbers_->value(), takt_->currentData().toInt()},
            ChainOperations(operations_->currentIndex()),
            display_->currentIndex() == 0};
}

// A level sets the values; a value changed by hand shows the level it
// makes, or "Eigene".
void ChainExercise::LevelChange()
{
    setLevelValues();
    host_.settingsChanged();
}

void ChainExercise::setLevelValues()
{
    const int level = level_->currentIndex();
    if (level < int(FlashLevels.size())) {
        const FlashLevel &values = FlashLevels[std::size_t(level)];
        settingLevel_ = true;
        digits_->setValue(values.digits);
        numbers_->setValue(values.numbers);
        takt_->setCurrentIndex(takt_->findData(values.taktMs));
        settingLevel_ = false;
    }
}

void ChainExercise::ValueChange()
{
    if (settingLevel_)
        return;
    const int level = FlashLevelOf(settings().values);
    const QSignalBlocker quiet(level_);
    level_->setCurrentIndex(level == 0 ? level_->count() - 1 : level - 1);
    host_.settingsChanged();
}

// The voice is made when the box is first checked, or the window opens
// with it checked; it starts on a thread of its own, and what it is asked
// to say before it has started, it says once it has. Where it can't speak
// German, the box says why and stays off.
bool ChainExercise::readAloud()
{
    if (!readAloud_->isChecked())
        return false;
    if (!voice_) {
        voice_ = ChainVoices()();
        connect(voice_.get(), &ChainVoice::foundUnusable, this, &ChainExercise::noVoice);
    }
    if (voice_->unusable().isEmpty())
        return true;
    noVoice(voice_->unusable());
    return false;
}

void ChainExercise::noVoice(const QString &why)
{
    const QSignalBlocker quiet(readAloud_);
    readAloud_->setChecked(false);
    readAloud_->setEnabled(false);
    readAloud_->setToolTip(why);
}

void ChainExercise::ReadAloudClick(bool checked)
{
    if (checked)
        readAloud();
    host_.settingsChanged();
}

// Ten chains of the settings now, made at once; the round's numbers are
// their sums.
std::optional<PracticeRound> ChainExercise::newRound()
{
    roundSettings_ = settings();
    roundChains_.clear();
    std::vector<std::int64_t> sums;
    const FlashLevel &values = roundSettings_.values;
    for (int task = 0; task < TasksInRound; ++task) {
        roundChains_.push_back(
            chains_.next(values.digits, values.numbers, roundSettings_.operations));
        sums.push_back(ChainSum(roundChains_.back()));
    }
    return PracticeRound(Exercise::Chain, values.digits, sums);
}

QString ChainExercise::settingsNote(const PracticeRound *round) const
{
    return round && settings() != roundSettings_
               ? QStringLiteral("Die neue Wahl gilt ab der nächsten Runde.")
               : QString();
}

// The board holds the chain for the pupil to see, and takes no press; the
// digit row is hidden whatever the box says, and a screen reader hears
// nothing of it. The keyboard stays where it is.
void ChainExercise::open(const PracticeRound &round, const QString &of)
{
    chain_ = roundChains_[std::size_t(round.task() - 1)];
    of_ = of;
    replay_->setEnabled(false);
    list_->clear();
    host_.showTask(of + QStringLiteral("Rechne die Zahlen im Kopf zusammen."), {},
                   ExerciseHost::Work::Watched);
    playChain(roundSettings_.values.taktMs);
    showing_ = Showing::Chain;
}

void ChainExercise::playChain(int taktMs)
{
    PracticeBoard &board = host_.board();
    board.keepQuiet(true);
    board.setReadingTask(true);
    board.showDigitRow(false);
    board.markWrong({});
    board.showNumber(0);
    figure_->show({});
    figure_->fitTo(roundSettings_.beads
                       ? QStringLiteral("−")
                       : QStringLiteral("− ") +
                             QString(roundSettings_.values.digits, QLatin1Char('8')));
    shown_->setCurrentWidget(figure_);
    std::vector<QString> spoken;
    for (const std::string &words : ChainSpoken(chain_))
        spoken.push_back(QString::fromStdString(words));
    spoken.push_back(question());
    player_.play(int(chain_.size()), taktMs, readAloud() ? voice_.get() : nullptr,
                 std::move(spoken));
}

// What the chain's end asks, shown and read aloud.
QString ChainExercise::question() const
{
    return roundSettings_.operations == ChainOperations::Plus ? QStringLiteral("Summe?")
                                                              : QStringLiteral("Ergebnis?");
}

// Each event changes one thing: the rods, or the large text.
void ChainExercise::flash(const FlashEvent &event)
{
    using Kind = FlashEvent::Kind;
    const bool beads = roundSettings_.beads;
    switch (event.kind) {
    case Kind::Attention: figure_->show(QStringLiteral("Achtung …")); break;
    case Kind::Blank:
        figure_->show({});
        if (beads)
            host_.board().showNumber(0);
        break;
    case Kind::Number: {
        const ChainNumber &number = chain_[std::size_t(event.index)];
        const QString sign = Sign(number, event.index);
        if (beads) {
            host_.board().showNumber(number.value);
            figure_->show(sign);
        } else {
            figure_->show((sign.isEmpty() ? QString() : sign + QLatin1Char(' ')) +
                          QString::number(number.value));
        }
        break;
    }
    case Kind::Question:
        figure_->show({});
        host_.board().showNumber(0);
        chainShown();
        break;
    }
}

// The chain ends with the question, and the keyboard goes to "Antwort"; the
// board shows nothing until the answer is checked. Seen again, the chain
// ends with its list and its sum on the rods.
void ChainExercise::chainShown()
{
    const Showing was = showing_;
    showing_ = Showing::Nothing;
    host_.board().keepQuiet(false);
    if (was == Showing::Replay) {
        showList();
        return;
    }
    host_.showTask(of_ + question(), {}, ExerciseHost::Work::Typed);
}

void ChainExercise::check(const PracticeRound *round, const QString &answer)
{
    if (showing_ != Showing::Nothing)
        return;
    if (answer.isEmpty()) {
        host_.tell(QStringLiteral("Bitte gib eine Zahl ein."), false);
        return;
    }
    const bool right = AnswerIsRight(round->number(), answer.toStdString());
    showList();
    replay_->setEnabled(!right);
    host_.taskDone(right, Verdict(right));
}

// The chain line by line with its running sums; the sum on the rods.
void ChainExercise::showList()
{
    list_->clear();
    for (const std::string &line : ChainListing(chain_))
        list_->addItem(QString::fromStdString(line));
    shown_->setCurrentWidget(list_);
    PracticeBoard &board = host_.board();
    board.showNumber(ChainSum(chain_));
    board.setReadingTask(false);
    host_.showDigitRow();
}

// The same chain at twice the Takt, for seeing where the sum went wrong;
// it stays counted as it was.
void ChainExercise::ReplayClick()
{
    if (showing_ != Showing::Nothing || chain_.empty())
        return;
    showing_ = Showing::Replay;
    playChain(2 * roundSettings_.values.taktMs);
}

// The chain stops where it is: the board is quiet no more, and the pupil's
// again once the window moves on.
void ChainExercise::endChain()
{
    player_.stop();
    figure_->show({});
    if (showing_ != Showing::Nothing)
        host_.board().keepQuiet(false);
    showing_ = Showing::Nothing;
}

// Hidden, or the round ended: a chain that runs stops. A task's chain
// stopped counts as not done; a chain seen again leaves the list and the
// sum.
void ChainExercise::stop()
{
    const Showing was = showing_;
    endChain();
    if (was == Showing::Replay)
        showList();
    else if (was == Showing::Chain && host_.roundRunning()) {
        showList();
        host_.taskDone(false, QStringLiteral("Die Kette wurde unterbrochen; die Aufgabe zählt "
                                             "als nicht gelöst."));
    }
}

void ChainExercise::idle()
{
    endChain();
    list_->clear();
    shown_->setCurrentWidget(figure_);
    replay_->setEnabled(false);
}

void ChainExercise::load(QSettings &settings)
{
    QStringList takts;
    for (int index = 0; index < takt_->count(); ++index)
        takts << takt_->itemText(index);
    const FlashLevel first = FlashLevels.front();
    const int takt = KeptChoice(settings, TaktKey, takts, takt_->findData(first.taktMs));
    const FlashLevel kept{
        KeptNumber(settings, DigitsKey, FlashLeastDigits, FlashMostDigits, first.digits),
        KeptNumber(settings, NumbersKey, FlashLeastNumbers, FlashMostNumbers, first.numbers),
        takt_->itemData(takt).toInt()};
    settingLevel_ = true;
    digits_->setValue(kept.digits);
    numbers_->setValue(kept.numbers);
    takt_->setCurrentIndex(takt);
    settingLevel_ = false;
    ValueChange();
    operations_->setCurrentIndex(KeptChoice(settings, OperationsKey, OperationNames, 0));
    display_->setCurrentIndex(KeptChoice(settings, DisplayKey, DisplayNames, 0));
    {
        const QSignalBlocker quiet(readAloud_);
        readAloud_->setChecked(KeptFlag(settings, ReadAloudKey, false));
    }
    readAloud(); // the voice starts, where it is wanted
}

void ChainExercise::save(QSettings &settings) const
{
    settings.setValue(DigitsKey, digits_->value());
    settings.setValue(NumbersKey, numbers_->value());
    settings.setValue(TaktKey, takt_->currentText());
    settings.setValue(OperationsKey, operations_->currentText());
    settings.setValue(DisplayKey, display_->currentText());
    settings.setValue(ReadAloudKey, readAloud_->isChecked());
}

// "Stufe 7", or "Eigene: 2 Stellen, 6 Zahlen, 0,5 s"; then what differs
// from the plain chain: ", Plus und Minus, Ziffern, vorgelesen".
QString ChainExercise::settingsInWords() const
{
    const Settings now = settings();
    QStringList words{level_->currentIndex() < int(FlashLevels.size())
                          ? level_->currentText()
                          : Own + QStringLiteral(": ") +
                                QStringList{Counted(now.values.digits, "Stelle", "Stellen"),
                                            Counted(now.values.numbers, "Zahl", "Zahlen"),
                                            TaktName(now.values.taktMs)}
                                    .join(QStringLiteral(", "))};
    if (now.operations != ChainOperations::Plus)
        words.append(operations_->currentText());
    if (!now.beads)
        words.append(display_->currentText());
    if (readAloud_->isChecked())
        words.append(QStringLiteral("vorgelesen"));
    return words.join(QStringLiteral(", "));
}
