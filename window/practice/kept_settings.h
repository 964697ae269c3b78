#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

class PracticeExercise;
class QSettings;

// The teacher's choices as the program keeps them, per user, in
// abakus/abakus.conf in the user's configuration folder. Names the
// organisation and the application for QSettings, once, before any is made.
void NameTheSettings();

// A kept setting as read: where it is missing, of the wrong type or out of
// range, its default; nothing is ever asked of the user about it.
int KeptNumber(const QSettings &settings, const QString &key, int least, int most, int fallback);
bool KeptFlag(const QSettings &settings, const QString &key, bool fallback);
// One of the choices, kept by its text; its index.
int KeptChoice(const QSettings &settings, const QString &key, const QStringList &choices,
               int fallback);

// The practice window's choices as kept: the exercise chosen, by its name;
// the teacher's box "Ziffern zeigen"; each exercise's settings in a group
// of its name, read into the exercise.
struct KeptChoices {
    std::optional<std::size_t> chosen;
    bool digitsShown = true;
};
KeptChoices ReadKeptChoices(const std::vector<PracticeExercise *> &exercises);
// A file that cannot be written leaves everything as it is on the screen.
void KeepChoices(const std::vector<PracticeExercise *> &exercises, std::size_t chosen,
                 bool digitsShown);
