#pragma once

#include <QString>

#include <cstdint>

// The practice window's German wording of numbers, counts and times.

// A number as German print writes it: from five digits on in groups of
// three, parted by a narrow space that never breaks ("2 736 028 658").
QString GroupedNumber(std::int64_t number);

// A count with its noun in the singular or the plural: "1 Zug", "3 Züge".
QString Counted(int count, const char *one, const char *many);

// A time taken, in whole seconds: "24 Sekunden", "1 Minute und 5 Sekunden",
// "2 Minuten".
QString Duration(qint64 milliseconds);
