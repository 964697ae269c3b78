#pragma once

#include <QString>

#include <cstdint>

class PracticeRound;

// The practice window's German wording of numbers, counts and times.

// A number as German print writes it: from five digits on in groups of
// three, parted by a narrow space that never breaks ("2 736 028 658").
QString GroupedNumber(std::int64_t number);

// A count with its noun in the singular or the plural: "1 Zug", "3 Züge".
QString Counted(int count, const char *one, const char *many);

// A time taken, in whole seconds: "24 Sekunden", "1 Minute und 5 Sekunden",
// "2 Minuten".
QString Duration(qint64 milliseconds);

// A round's score: while it runs, "Aufgabe 3 von 10, bisher 2 richtig";
// after its last task, or ended early, "8 von 10 ohne Hilfe, in 2 Minuten
// und 5 Sekunden", of the tasks done. `right` is the exercise's word.
QString RunningScore(const PracticeRound &round, const QString &right);
QString FinalScore(const PracticeRound &round, const QString &right, qint64 milliseconds);
