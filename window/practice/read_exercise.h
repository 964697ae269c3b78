#pragma once

#include "exercise.h"

// "Ablesen": the pupil reads the number off the beads, the digits hidden,
// and types it. The rods whose digit the answer got wrong are marked.
class ReadExercise : public PracticeExercise {
    Q_OBJECT
public:
    using PracticeExercise::PracticeExercise;

    QString name() const override { return QStringLiteral("Ablesen"); }
    QWidget *settingsPage() override;
    void open(const PracticeRound &round, const QString &of) override;
    void check(const PracticeRound *round, const QString &answer) override;
    bool keepsNumberSecret() const override { return true; }

protected:
    // The page's form, for an exercise that adds settings to these.
    virtual void addSettings(QFormLayout &settings);
    // What the pupil is asked to do with the beads.
    virtual QString sentence() const;

private:
    QWidget *page_ = nullptr;
};
