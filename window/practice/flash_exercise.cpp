/*
 * Adds a time limit to the reading exercise: once the base class has opened a task, a single-shot
 * timer runs for the chosen time and then sets the board to 0. The time lives in the combo box,
 * whose item data gives the milliseconds and whose text is what is kept. The box is made in
 * addSettings(), which must have run before a task is opened or settings are loaded or saved.
 */
#include "flash_exercise.h"

#include "kept_settings.h"
#include "practice_board.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSettings>

namespace {

constexpr int ShowingTimes[] = {2000, 1500, 1000, 700, 500, 300}; // ms
const QString ShowingKey = QStringLiteral("Zeigezeit");

} // namespace

FlashExercise::FlashExercise(ExerciseHost &host) : ReadExercise(host)
{
    flash_.setObjectName(QStringLiteral("Blitz"));
    flash_.setTimerType(Qt::PreciseTimer); // as the animation's
    flash_.setSingleShot(true);
    connect(&flash_, &QTimer::timeout, this, [this] { host_.board().showNumber(0); });
}

void FlashExercise::addSettings(QFormLayout &settings)
{
    ReadExercise::addSettings(settings);
    showing_ = new QComboBox;
    showing_->setObjectName(QStringLiteral("Zeigezeit"));
    showing_->setAccessibleName(QStringLiteral("Zeigezeit"));
    for (const int milliseconds : ShowingTimes)
        showing_->addItem(QStringLiteral("%1 ms").arg(milliseconds), milliseconds);
    settings.addRow(QStringLiteral("Zei&gezeit:"), showing_);
    connect(showing_, &QComboBox::currentIndexChanged, this, [this] { host_.settingsChanged(); });
}

QString FlashExercise::sentence() const
{
    return QStringLiteral("Merke dir die Perlen und schreibe die Zahl auf.");
}

void FlashExercise::open(const PracticeRound &round, const QString &of)
{
    ReadExercise::open(round, of);
    // Started last, so opening the task takes nothing from the showing time; a timer still running
    // starts afresh.
    flash_.start(showing_->currentData().toInt());
}

void FlashExercise::load(QSettings &settings)
{
    ReadExercise::load(settings);
    QStringList times;
    for (int index = 0; index < showing_->count(); ++index)
        times << showing_->itemText(index);
    // Matched by label: "700 ms" gives index 3, while an unknown "800 ms" gives index 0, 2000 ms.
    // Rewording the labels would therefore lose kept choices.
    showing_->setCurrentIndex(KeptChoice(settings, ShowingKey, times, 0));
}

void FlashExercise::save(QSettings &settings) const
{
    ReadExercise::save(settings);
    settings.setValue(ShowingKey, showing_->currentText());
}

QString FlashExercise::settingsInWords() const
{
    return ReadExercise::settingsInWords() + QStringLiteral(", ") + showing_->currentText();
}
