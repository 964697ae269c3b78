#pragma once

#include "abacus.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class AbacusBoard;
class QWidget;

// Tells assistive technology, while it listens, what changed on an abacus
// since it was last told: a new kind as the abacus's new name, a new digit
// row as its new text and value, a rod whose beads are worth another amount
// as the rod's new value, a rod marked wrong or no longer, or with other
// beads while the number is secret, as the rod's new name, and the
// keyboard's rod, while the abacus has the keyboard, as the focus, and the
// step of a sum as the counting rods' new description. While the number is
// secret, no row and no rod's worth is told.
class AbacusAnnouncer {
public:
    explicit AbacusAnnouncer(QWidget &surface) : surface_(surface) {}

    void announce(const AbacusBoard &board);
    // The abacus and its rods now lie elsewhere on the screen, or are of
    // another size.
    void announcePlace();

private:
    void announceRow();
    void announceRods(const AbacusBoard &board, bool secret);
    void announceStep(const AbacusBoard &board);
    void announceFocus(const AbacusBoard &board);

    QWidget &surface_;
    QString name_, row_, step_;
    std::array<std::optional<std::int64_t>, RodCount + 1> worths_{};
    std::array<QString, RodCount + 1> names_{};
    // The objects standing for the rods when last told, and whether they
    // were the ones of a secret number.
    std::array<QObject *, RodCount + 1> standing_{};
    bool secret_ = false;
    QObject *focused_ = nullptr;
};
