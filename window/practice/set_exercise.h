#pragma once

#include "exercise.h"

// "Einstellen": the pupil sets a number given in digits on the rods, from
// 0, and checks with "Prüfen". The moves are counted against the fewest
// presses that would have set it.
class SetExercise : public PracticeExercise {
    Q_OBJECT
public:
    using PracticeExercise::PracticeExercise;

    QString name() const override { return QStringLiteral("Einstellen"); }
    QWidget *settingsPage() override;
    void open(const PracticeRound &round, const QString &of) override;
    void check(const PracticeRound *round, const QString &answer) override;
    void beadsMoved(MoveKind kind) override { moves_.count(kind); }

private:
    QWidget *page_ = nullptr;
    // Where the rods started, and the moves since.
    AbacusRods start_;
    MoveTally moves_;
};
