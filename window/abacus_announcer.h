#pragma once

#include "abacus.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class AbacusBoard;
class QWidget;

// Tells assistive technology, while it listens, what changed on an abacus
// since it was last told: a new kind as the abacus's new name, a new digit
// row as its new text and value, a rod whose beads are worth another amount
// as the rod's new value, a rod marked wrong or no longer as the rod's new
// name, and the keyboard's rod, while the abacus has the keyboard, as the
// focus.
class AbacusAnnouncer {
public:
    explicit AbacusAnnouncer(QWidget &surface) : surface_(surface) {}

    void announce(const AbacusBoard &board);

private:
    void announceRods(const AbacusBoard &board);
    void announceFocus(const AbacusBoard &board);

    QWidget &surface_;
    QString name_, row_;
    std::array<std::optional<std::int64_t>, RodCount + 1> worths_{};
    std::array<bool, RodCount + 1> wrong_{};
    std::optional<int> focused_;
};
