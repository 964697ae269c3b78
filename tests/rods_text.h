#pragma once

#include "abacus.h"

#include <QString>
#include <QStringList>

// Rod values and digit rows written as text in test tables: one entry a rod,
// separated by blanks, "_" for a rod without a label.

inline Rods RodsFromText(const QString &text)
{
    Rods rods;
    const QStringList values = text.split(' ', Qt::SkipEmptyParts);
    for (int rod = 1; rod <= RodCount; ++rod)
        rods[rod] = values.at(rod - 1).toInt();
    return rods;
}

inline QString RodsText(const Rods &rods)
{
    QStringList values;
    for (int rod = 1; rod <= RodCount; ++rod)
        values << QString::number(rods[rod]);
    return values.join(' ');
}

// Rods picked out, by number ("3 10"), or "" for none.
inline QString PickedRods(const std::array<bool, RodCount + 1> &picked)
{
    QStringList rods;
    for (int rod = 1; rod <= RodCount; ++rod)
        if (picked[rod])
            rods << QString::number(rod);
    return rods.join(' ');
}

// Label 0 first, then rods 1 to 10.
inline QString LabelsText(const DigitLabels &row)
{
    QStringList labels;
    for (const auto &label : row.label)
        labels << (label ? QString::number(*label) : QStringLiteral("_"));
    return labels.join(' ');
}
