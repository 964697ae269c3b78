#include "sum_exercise.h"

#include "kept_settings.h"
#include "practice_board.h"
#include "user_error.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

namespace {

// In the order of the model's choices.
const QStringList OperationNames{"Plus", "Minus", "Plus und Minus"};
const QStringList CrossingNames{"gemischt", "ohne", "mit"};
const QStringList OrderNames{"Einer zuerst", "Höchste Stelle zuerst"};
const QString OperationsKey = QStringLiteral("Rechenart");
const QString CrossingKey = QStringLiteral("Zehnerübergang");
const QString OrderKey = QStringLiteral("Reihenfolge");
const QString OrderChosenKey = QStringLiteral("Reihenfolge gewählt");

// The width a line edit needs to show the text whole, in the style's frame
// around the margins a line edit keeps inside it.
int WidthShowing(const QLineEdit &field, const QString &text)
{
    constexpr int InnerMargin = 2; // each side, as a line edit keeps it
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    const QMargins margins = field.textMargins();
    const QSize contents(field.fontMetrics().horizontalAdvance(text) + 2 * InnerMargin +
                             margins.left() + margins.right(),
                         field.fontMetrics().height());
    return field.style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, &field).width();
}

QComboBox *Choices(const QString &name, const QStringList &items)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->setAccessibleName(name);
    box->addItems(items);
    return box;
}

} // namespace

SumExercise::SumExercise(ExerciseHost &host)
    : PracticeExercise(host), sums_(host.seed()), guide_(host.board())
{
    connect(&guide_, &StepGuide::changed, this, &SumExercise::StepChange);
    connect(&guide_, &StepGuide::finished, this, [this] { SumDone(); });
}

QWidget *SumExercise::settingsPage()
{
    if (page_)
        return page_;
    QFormLayout *settings = &newPage(page_);
    addDigits(*settings);
    operations_ = Choices(OperationsKey, OperationNames);
    crossing_ = Choices(CrossingKey, CrossingNames);
    order_ = Choices(OrderKey, OrderNames);
    ownTaskField_ = new QLineEdit;
    ownTaskField_->setObjectName(QStringLiteral("Eigene Aufgabe"));
    ownTaskField_->setAccessibleName(QStringLiteral("Eigene Aufgabe"));
    ownTaskField_->setPlaceholderText(QStringLiteral("zum Beispiel 347 + 85"));
    // The example is read in full: a narrow window puts the field under its
    // label rather than cut it.
    ownTaskField_->setMinimumWidth(WidthShowing(*ownTaskField_, ownTaskField_->placeholderText()));
    settings->addRow(QStringLiteral("Rechen&art:"), operations_);
    settings->addRow(QStringLiteral("&Zehnerübergang:"), crossing_);
    settings->addRow(QStringLiteral("&Reihenfolge:"), order_);
    settings->addRow(QStringLiteral("Eigene A&ufgabe:"), ownTaskField_);
    for (QComboBox *box : {operations_, crossing_, order_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { host_.settingsChanged(); });
    connect(order_, &QComboBox::activated, this, [this] { orderChosen_ = true; });
    connect(ownTaskField_, &QLineEdit::returnPressed, this, &SumExercise::OwnTaskEnter);
    return page_;
}

// The step's sentence, and "Zeigen", which does the step.
QWidget *SumExercise::workArea()
{
    if (work_)
        return work_;
    work_ = new QWidget;
    step_ = new QLabel; // a screen reader reads its sentence as its name
    step_->setObjectName(QStringLiteral("Schritt"));
    step_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    step_->setWordWrap(true);
    show_ = new QPushButton(QStringLiteral("Zeigen"));
    show_->setObjectName(QStringLiteral("Zeigen"));
    show_->setEnabled(false);
    auto *all = new QVBoxLayout(work_);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(step_);
    all->addWidget(show_, 0, Qt::AlignLeft);
    connect(show_, &QPushButton::clicked, this, &SumExercise::ShowClick);
    return work_;
}

QWidget *SumExercise::keyTarget()
{
    return ownTaskField_;
}

Operations SumExercise::operations() const
{
    return Operations(operations_->currentIndex());
}

TenCrossing SumExercise::crossing() const
{
    return TenCrossing(crossing_->currentIndex());
}

PlaceOrder SumExercise::order() const
{
    return order_->currentIndex() == 1 ? PlaceOrder::HighestFirst : PlaceOrder::UnitsFirst;
}

// Each kind is taught in its own order, where the user chose none: the
// soroban from the highest place, the others from the units.
void SumExercise::kindApplied(TAbacusKind kind)
{
    PracticeExercise::kindApplied(kind);
    if (!orderChosen_)
        order_->setCurrentIndex(kind == akSoroban ? 1 : 0);
}

// The round's ten sums, drawn at once with the settings it begins with;
// where these allow none, the window says so and no round begins.
std::optional<PracticeRound> SumExercise::newRound()
{
    roundOperations_ = operations();
    roundCrossing_ = crossing();
    roundOrder_ = order();
    if (!TasksPossible(roundOperations_, roundCrossing_, digits())) {
        host_.tell(QStringLiteral("Mit diesen Einstellungen gibt es keine Aufgabe: "
                                  "Minus mit Zehnerübergang braucht mindestens 2 Stellen."),
                   false);
        return std::nullopt;
    }
    roundSums_.clear();
    std::vector<std::int64_t> firsts;
    for (int task = 0; task < TasksInRound; ++task) {
        const auto sum =
            sums_.next(host_.board().kind(), roundOperations_, roundCrossing_, digits());
        if (!sum)
            return std::nullopt;
        roundSums_.push_back(*sum);
        firsts.push_back(sum->first);
    }
    return PracticeRound(Exercise::Arithmetic, digits(), std::move(firsts));
}

void SumExercise::open(const PracticeRound &round, const QString &of)
{
    openSum(roundSums_[round.task() - 1], of);
}

// The first number stands on the rods, the first step marked; the pupil
// works on the beads, "Zeigen" at hand, and may skip the sum.
void SumExercise::openSum(const ArithmeticTask &task, const QString &of)
{
    host_.board().setReadingTask(false);
    ownOrder_ = order();
    stepTold_.clear(); // the task's first step comes with the task, not said apart
    guide_.begin(task, ownTask_ ? ownOrder_ : roundOrder_);
    host_.showDigitRow();
    sumSpoken_ = of + guide_.taskText(false);
    StepChange();
    host_.showTask(of + guide_.taskText(), sumSpoken_ + QLatin1Char(' ') + guide_.stepLine(),
                   ExerciseHost::Work::Steps);
}

// The step's sentence stands in its label; the feedback tells of rods
// outside the step while there are any. A screen reader hears each new
// step, and each rod that went outside it, where the pupil is; the first
// step comes with the task, where the keyboard goes.
void SumExercise::StepChange()
{
    const QString line = guide_.stepLine();
    step_->setText(line);
    // Enabled while it works, so that the keyboard stays on it; a click then
    // does nothing.
    show_->setEnabled(guide_.open());
    const QString outside = guide_.outsideLine();
    if (!outside.isEmpty()) {
        host_.tell(outside, outside != outsideTold_);
        outsideTold_ = outside;
    } else if (!outsideTold_.isEmpty() || line != stepTold_) {
        host_.tell({}, false);
        outsideTold_.clear();
    }
    if (!stepTold_.isEmpty() && !line.isEmpty() && line != stepTold_)
        host_.say(line);
    if (line != stepTold_ && !line.isEmpty()) // heard as the keyboard comes back to "Prüfen"
        host_.describeCheck(sumSpoken_ + QLatin1Char(' ') + line);
    stepTold_ = line;
}

void SumExercise::check(const PracticeRound *, const QString &)
{
    if (!guide_.open())
        return;
    const QString found = guide_.checkStep();
    host_.tell(found, false);
    outsideTold_.clear();
    host_.describeCheck(found);
    host_.say(found);
}

void SumExercise::beadsMoved(MoveKind)
{
    if (guide_.open())
        guide_.follow();
}

// Once while a step is shown, the pupil learns why the beads do not move.
void SumExercise::movesHeld()
{
    if (!guide_.showing() || waitTold_)
        return;
    waitTold_ = true;
    outsideTold_.clear();
    host_.tell(QStringLiteral("Warte, bis „Zeigen“ fertig ist."), true);
}

void SumExercise::ShowClick()
{
    waitTold_ = false;
    guide_.showStep();
    StepChange();
}

// A teacher's own sum, outside any round; a text that is no such sum is
// answered in the feedback, and nothing else changes.
void SumExercise::OwnTaskEnter()
{
    if (host_.roundRunning() || ownTaskOpen())
        return;
    ArithmeticTask task;
    try {
        task = ParseTask(ownTaskField_->text().toStdString(), host_.board().kind());
    } catch (const UserError &error) {
        const QString message = QString::fromStdString(error.message());
        host_.tell(message, true);
        ownTaskField_->setAccessibleDescription(message);
        return;
    }
    if (ownTask_) // the last one done: the next follows at once
        guide_.end();
    ownTaskField_->setAccessibleDescription({});
    ownTask_ = true;
    host_.beginOwnTask(*this);
    ownTaskField_->setEnabled(false);
    openSum(task, QStringLiteral("Eigene Aufgabe: "));
    if (!guide_.open())
        SumDone(task.second == 0 ? QStringLiteral("Mit 0 ändert sich nichts.") : QString());
}

void SumExercise::endOwnTask()
{
    ownTask_ = false;
    guide_.end();
}

// The sum ends by itself when its last step is done, always right; it
// counts in the round where "Zeigen" did none of its steps. After a
// teacher's own sum the field takes the next one at once.
void SumExercise::SumDone(const QString &why)
{
    const bool helped = guide_.helped();
    step_->clear();
    show_->setEnabled(false);
    ownTaskField_->setEnabled(ownTask_);
    outsideTold_.clear();
    host_.taskDone(
        !helped, why.isEmpty() ? QStringLiteral("Richtig!") : why + QStringLiteral(" Richtig!"),
        helped ? QStringLiteral("Mit Hilfe von „Zeigen“.") : QString(), TaskTally{helped, {}, {}});
}

void SumExercise::idle()
{
    guide_.end();
    step_->clear();
    show_->setEnabled(false);
    ownTaskField_->setEnabled(true);
}

// No own sum while a round runs, of whatever exercise.
void SumExercise::roundRuns(bool running)
{
    ownTaskField_->setEnabled(!running);
}

// A round runs on with the settings it began with; an own sum with the
// order it began with.
QString SumExercise::settingsNote(const PracticeRound *round) const
{
    if (round && (digits() != round->digits() || operations() != roundOperations_ ||
                  crossing() != roundCrossing_ || order() != roundOrder_))
        return QStringLiteral("Die neue Wahl gilt ab der nächsten Runde.");
    if (!round && ownTaskOpen() && order() != ownOrder_)
        return QStringLiteral("Die neue Reihenfolge gilt ab der nächsten Aufgabe.");
    return {};
}

void SumExercise::load(QSettings &settings)
{
    PracticeExercise::load(settings);
    operations_->setCurrentIndex(KeptChoice(settings, OperationsKey, OperationNames, 0));
    crossing_->setCurrentIndex(KeptChoice(settings, CrossingKey, CrossingNames, 0));
    orderChosen_ = KeptFlag(settings, OrderChosenKey, false);
    if (orderChosen_)
        order_->setCurrentIndex(KeptChoice(settings, OrderKey, OrderNames, 0));
}

void SumExercise::save(QSettings &settings) const
{
    PracticeExercise::save(settings);
    settings.setValue(OperationsKey, operations_->currentText());
    settings.setValue(CrossingKey, crossing_->currentText());
    settings.setValue(OrderKey, order_->currentText());
    settings.setValue(OrderChosenKey, orderChosen_);
}

// "2 Stellen, Plus, mit Zehnerübergang, Einer zuerst".
QString SumExercise::settingsInWords() const
{
    const QString crossing = crossing_->currentIndex() == 0
                                 ? QStringLiteral("Zehnerübergang gemischt")
                                 : crossing_->currentText() + QStringLiteral(" Zehnerübergang");
    return QStringList{PracticeExercise::settingsInWords(), operations_->currentText(), crossing,
                       order_->currentText()}
        .join(QStringLiteral(", "));
}
