/*
 * Words numbers, times and scores in German; both scores read their counts from the round, and the
 * final one adds its time through Duration, which builds on Counted.
 */
#include "practice_texts.h"

#include "practice.h"

QString GroupedNumber(std::int64_t number)
{
    QString digits = QString::number(number);
    if (digits.size() < 5)
        return digits;
    // Going from the right keeps the positions still to come valid: ten digits get spaces at 7, 4
    // and 1, and six only at 3, never in front.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QChar(0x202F));
    return digits;
}

QString Counted(int count, const char *one, const char *many)
{
    return QStringLiteral("%1 ").arg(count) + QString::fromUtf8(count == 1 ? one : many);
}

QString Duration(qint64 milliseconds)
{
    // Part seconds are dropped: 65900 ms gives 65, told as 1 minute and 5 seconds.
    const int seconds = int(milliseconds / 1000);
    const QString minutes = Counted(seconds / 60, "Minute", "Minuten");
    const QString rest = Counted(seconds % 60, "Sekunde", "Sekunden");
    if (seconds < 60)
        return rest;
    return seconds % 60 == 0 ? minutes : minutes + QStringLiteral(" und ") + rest;
}

QString RunningScore(const PracticeRound &round, const QString &right)
{
    if (round.over())
        return {};
    return QStringLiteral("Aufgabe %1 von %2, bisher %3 %4")
        .arg(round.task())
        .arg(TasksInRound)
        .arg(round.right())
        .arg(right);
}

QString FinalScore(const PracticeRound &round, const QString &right, qint64 milliseconds)
{
    // A task still unchecked is left out: ended during task 4, the round is scored out of 3.
    const int done = round.checked() ? round.task() : round.task() - 1;
    if (done == 0)
        return QStringLiteral("Runde beendet, bevor eine Aufgabe fertig war.");
    return QStringLiteral("%1 von %2 %3, in %4")
        .arg(round.right())
        .arg(done)
        .arg(right, Duration(milliseconds));
}
