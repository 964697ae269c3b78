#include "practice_texts.h"

QString GroupedNumber(std::int64_t number)
{
    QString digits = QString::number(number);
    if (digits.size() < 5)
        return digits;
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
    const int seconds = int(milliseconds / 1000);
    const QString minutes = Counted(seconds / 60, "Minute", "Minuten");
    const QString rest = Counted(seconds % 60, "Sekunde", "Sekunden");
    if (seconds < 60)
        return rest;
    return seconds % 60 == 0 ? minutes : minutes + QStringLiteral(" und ") + rest;
}
