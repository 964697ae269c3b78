#pragma once

#include "chain_player.h"
#include "exercise.h"
#include "flash_chain.h"

#include <memory>
#include <vector>

class ChainFigure;
class ChainVoice;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QStackedWidget;

// "Blitzrechnen": a chain of numbers flashed one after another, on the
// beads or in large digits, and read aloud where the teacher wants it; the
// pupil adds them in the head and types the sum. A level ("Stufe") sets the
// digits, the count and the Takt. While the chain runs, the board takes no
// press and tells a screen reader nothing; the focus stays where it is.
// After the check, the chain stands as a list with its running sums, the
// sum on the rods, and a chain answered wrong can be seen again at half
// the speed.
class ChainExercise : public PracticeExercise {
    Q_OBJECT
public:
    // The clock times the chains; tests give one of their own.
    ChainExercise(ExerciseHost &host, std::unique_ptr<ChainClock> clock);
    explicit ChainExercise(ExerciseHost &host);
    ~ChainExercise() override;

    QString name() const override { return QStringLiteral("Blitzrechnen"); }
    QWidget *settingsPage() override;
    QWidget *workArea() override;

    void kindApplied(TAbacusKind) override {}
    std::optional<PracticeRound> newRound() override;
    void open(const PracticeRound &round, const QString &of) override;
    void check(const PracticeRound *round, const QString &answer) override;
    void skip() override { endChain(); }
    void stop() override;
    void idle() override;

    bool keepsNumberSecret() const override { return true; }
    QString settingsNote(const PracticeRound *round) const override;
    QString settingsInWords() const override;

    void load(QSettings &settings) override;
    void save(QSettings &settings) const override;

    // What a chain is made of, as the settings say.
    struct Settings {
        FlashLevel values;
        ChainOperations operations = ChainOperations::Plus;
        bool beads = true; // "Perlen", or "Ziffern"
        bool operator==(const Settings &) const = default;
    };
    Settings settings() const;

private:
    void buildSettings();
    void LevelChange();
    void setLevelValues();
    void ValueChange();
    void ReadAloudClick(bool checked);
    void ReplayClick();
    bool readAloud();
    // The box off and disabled, its tooltip saying why.
    void noVoice(const QString &why);
    void playChain(int taktMs);
    QString question() const;
    void flash(const FlashEvent &event);
    void chainShown();
    void endChain();
    void showList();

    std::unique_ptr<ChainClock> clock_;
    ChainPlayer player_;
    FlashChains chains_;
    std::unique_ptr<ChainVoice> voice_; // made when first read aloud
    // Of a round: its chains, and the settings it began with.
    std::vector<FlashChain> roundChains_;
    Settings roundSettings_;
    // The chain of the open task, the task's "Aufgabe 3 von 10: ", and
    // whether it runs, or is seen again after the check.
    FlashChain chain_;
    QString of_;
    enum class Showing { Nothing, Chain, Replay } showing_ = Showing::Nothing;
    bool settingLevel_ = false;

    QWidget *page_ = nullptr, *work_ = nullptr;
    QComboBox *level_ = nullptr, *takt_ = nullptr, *operations_ = nullptr, *display_ = nullptr;
    QSpinBox *digits_ = nullptr, *numbers_ = nullptr;
    QCheckBox *readAloud_ = nullptr;
    QStackedWidget *shown_ = nullptr;
    ChainFigure *figure_ = nullptr;
    QListWidget *list_ = nullptr;
    QPushButton *replay_ = nullptr;
};
