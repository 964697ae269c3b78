/*
 * Moves the practice choices between QSettings and the exercises, checking kept values as text so
 * that a bad one yields its default. The chosen exercise and the digits flag sit at the top level,
 * and each exercise reads and writes inside a group of its own name. NameTheSettings() has to run
 * first, because the QSettings objects made here take their location from those names.
 */
#include "kept_settings.h"

#include "exercise.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

const QString ChosenKey = QStringLiteral("Übung");
const QString DigitsShownKey = QStringLiteral("Ziffern zeigen");

} // namespace

void NameTheSettings()
{
    QCoreApplication::setOrganizationName(QStringLiteral("abakus"));
    QCoreApplication::setApplicationName(QStringLiteral("abakus"));
}

int KeptNumber(const QSettings &settings, const QString &key, int least, int most, int fallback)
{
    bool number = false;
    // A missing key reads as empty text, which fails to convert. Out of range is not clamped: 0
    // with a least of 1 gives the fallback.
    const int kept = settings.value(key).toString().toInt(&number);
    return number && kept >= least && kept <= most ? kept : fallback;
}

bool KeptFlag(const QSettings &settings, const QString &key, bool fallback)
{
    const QString kept = settings.value(key).toString();
    if (kept == QLatin1String("true"))
        return true;
    if (kept == QLatin1String("false"))
        return false;
    // Other spellings, such as "1", count as missing.
    return fallback;
}

int KeptChoice(const QSettings &settings, const QString &key, const QStringList &choices,
               int fallback)
{
    // indexOf() gives -1 for a text not among the choices.
    const qsizetype kept = choices.indexOf(settings.value(key).toString());
    return kept >= 0 ? int(kept) : fallback;
}

KeptChoices ReadKeptChoices(const std::vector<PracticeExercise *> &exercises)
{
    QSettings settings;
    KeptChoices kept;
    const QString chosen = settings.value(ChosenKey).toString();
    for (std::size_t index = 0; index < exercises.size(); ++index) {
        // Without a match, chosen stays empty for the caller to settle.
        if (exercises[index]->name() == chosen)
            kept.chosen = index;
        settings.beginGroup(exercises[index]->name());
        exercises[index]->load(settings);
        settings.endGroup();
    }
    kept.digitsShown = KeptFlag(settings, DigitsShownKey, true);
    return kept;
}

void KeepChoices(const std::vector<PracticeExercise *> &exercises, std::size_t chosen,
                 bool digitsShown)
{
    QSettings settings;
    // Kept by name, so reordering the exercises does not change the choice; `chosen` must be a
    // valid index.
    settings.setValue(ChosenKey, exercises[chosen]->name());
    settings.setValue(DigitsShownKey, digitsShown);
    for (const PracticeExercise *exercise : exercises) {
        settings.beginGroup(exercise->name());
        exercise->save(settings);
        settings.endGroup();
    }
}
