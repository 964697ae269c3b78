#pragma once

#include "read_exercise.h"

#include <QTimer>

class QComboBox;

// "Blitzblick": as Ablesen, but the beads show the number only for the
// "Zeigezeit", then the rods stand at 0.
class FlashExercise : public ReadExercise {
    Q_OBJECT
public:
    explicit FlashExercise(ExerciseHost &host);

    QString name() const override { return QStringLiteral("Blitzblick"); }
    void open(const PracticeRound &round, const QString &of) override;
    void stop() override { flash_.stop(); }
    QString settingsInWords() const override;
    void load(QSettings &settings) override;
    void save(QSettings &settings) const override;

protected:
    void addSettings(QFormLayout &settings) override;
    QString sentence() const override;

private:
    QComboBox *showing_ = nullptr;
    QTimer flash_{this};
};
