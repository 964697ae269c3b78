/*
 * Gives exercises their shared behaviour around one optional digits box, and holds the list of
 * makers that build them. The box exists once addDigits() has run; until then digits() answers 3,
 * and kindApplied(), load() and save() leave it out. A change in the box goes to the host through
 * settingsChanged(), while a running round keeps the digits it was made with.
 */
#include "exercise.h"

#include "chain_exercise.h"
#include "flash_exercise.h"
#include "kept_settings.h"
#include "practice_texts.h"
#include "read_exercise.h"
#include "set_exercise.h"
#include "sum_exercise.h"

#include <QFormLayout>
#include <QSettings>
#include <QSpinBox>
#include <QWidget>

namespace {

constexpr int FirstDigits = 3;
const QString DigitsKey = QStringLiteral("Stellen");

} // namespace

std::vector<ExerciseMaker> &PracticeExercises()
{
    // Built on the first call and returned by reference, so a caller's change to the list lasts
    // for later calls.
    static std::vector<ExerciseMaker> exercises{
        [](ExerciseHost &host) { return std::make_unique<ReadExercise>(host); },
        [](ExerciseHost &host) { return std::make_unique<FlashExercise>(host); },
        [](ExerciseHost &host) { return std::make_unique<SetExercise>(host); },
        [](ExerciseHost &host) { return std::make_unique<SumExercise>(host); },
        [](ExerciseHost &host) { return std::make_unique<ChainExercise>(host); },
    };
    return exercises;
}

QString Verdict(bool right)
{
    return right ? QStringLiteral("Richtig!") : QStringLiteral("Nicht ganz.");
}

QFormLayout &PracticeExercise::newPage(QWidget *&page)
{
    // The page has no parent yet; whoever receives it must give it one or delete it.
    page = new QWidget;
    auto *settings = new QFormLayout(page);
    settings->setContentsMargins(0, 0, 0, 0);
    return *settings;
}

QSpinBox *PracticeExercise::addDigits(QFormLayout &settings)
{
    digits_ = new QSpinBox;
    digits_->setObjectName(name() + QStringLiteral(": Stellen"));
    digits_->setAccessibleName(QStringLiteral("Stellen"));
    digits_->setMinimum(1);
    digits_->setValue(FirstDigits);
    settings.addRow(QStringLiteral("&Stellen:"), digits_);
    // Connected after the first value is set, so filling in the default is not reported as a
    // change.
    connect(digits_, &QSpinBox::valueChanged, this, [this] { host_.settingsChanged(); });
    return digits_;
}

int PracticeExercise::digits() const
{
    return digits_ ? digits_->value() : FirstDigits;
}

void PracticeExercise::kindApplied(TAbacusKind kind)
{
    // Lowering the maximum below the current value makes Qt pull the value down too, which reports
    // a change through settingsChanged().
    if (digits_)
        digits_->setMaximum(DigitsOn(kind));
}

std::optional<PracticeRound> PracticeExercise::newRound()
{
    return PracticeRound(Exercise::Read, digits(), host_.numbers());
}

QString PracticeExercise::settingsNote(const PracticeRound *round) const
{
    // With a round of 3 digits, choosing 4 brings the note and going back to 3 clears it.
    return round && digits() != round->digits()
               ? QStringLiteral("Die neue Wahl gilt ab der nächsten Runde.")
               : QString();
}

QString PracticeExercise::settingsInWords() const
{
    return Counted(digits(), "Stelle", "Stellen");
}

// The digits are kept up to the most any kind has; a kind with fewer rods
// takes fewer.
void PracticeExercise::load(QSettings &settings)
{
    if (digits_)
        digits_->setValue(KeptNumber(settings, DigitsKey, 1, DigitsOn(akEuropean), FirstDigits));
}

void PracticeExercise::save(QSettings &settings) const
{
    if (digits_)
        settings.setValue(DigitsKey, digits_->value());
}
