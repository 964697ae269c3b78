/*
 * Builds the widgets of the practice window and keeps their layout, visibility and fonts in step
 * with the window. The constructor stacks everything in one vertical layout and fills `choices`,
 * `pages` and `workAreas` in the order of the exercises, so one index means the same exercise in
 * all three. `showExercise`, `layOut` and `growTexts` then work on these stored widgets and can be
 * called again at will. `ButtonsTakeEnter` stands apart: an event filter on the push buttons it
 * finds in the window.
 */
#include "practice_controls.h"

#include "announcement.h"
#include "exercise.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The name goes through UTF-8 because it may hold umlauts, as "Rückmeldung" does. The label has no
// parent until a layout of the window takes it in.
QLabel *Text(const char *name)
{
    auto *label = new QLabel;
    label->setObjectName(QString::fromUtf8(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

} // namespace

// There must be at least one exercise: `buildChoice` checks the first button and the first page is
// shown at the end. The widgets are made without a parent and get the window as theirs through its
// layout, which then owns them.
PracticeControls::PracticeControls(QWidget &window,
                                   const std::vector<PracticeExercise *> &exercises)
    : window_(window)
{
    name = new QLineEdit;
    name->setObjectName(QStringLiteral("Name"));
    name->setAccessibleName(QStringLiteral("Name"));
    name->setPlaceholderText(QStringLiteral("ohne Name"));
    name->setClearButtonEnabled(true);
    auto *nameLabel = new QLabel(QStringLiteral("&Name:"));
    // With the buddy set, Alt+N in the label puts the keyboard into the field.
    nameLabel->setBuddy(name);
    history = new QPushButton(QStringLiteral("Verlau&f …"));
    history->setObjectName(QStringLiteral("Verlauf"));
    history->setAccessibleName(QStringLiteral("Verlauf …"));
    history->setToolTip(QStringLiteral("Zeigt die Runden, die dieser Abakus aufgeschrieben hat."));
    digitsShown = new QCheckBox(QStringLiteral("Ziffern zeigen"));
    digitsShown->setChecked(true);
    task = Text("Aufgabe");
    answer = new QLineEdit;
    answer->setObjectName(QStringLiteral("Antwort"));
    answer->setAccessibleName(QStringLiteral("Antwort"));
    // An empty text passes too, so an exercise's `check` has to deal with an empty answer. The
    // validator belongs to the field and goes with it.
    answer->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), answer));
    auto *answerLabel = new QLabel(QStringLiteral("Ant&wort:"));
    answerLabel->setBuddy(answer);
    check = new QPushButton(QStringLiteral("Prüfen"));
    next = new QPushButton(QStringLiteral("Nächste Aufgabe"));
    endRound = new QPushButton(QStringLiteral("Runde beenden"));
    endRound->setObjectName(QStringLiteral("Runde beenden"));
    feedback = Text("Rückmeldung");
    moves = Text("Züge");
    score = Text("Stand");
    note = Text("Hinweis");
    historyNote = Text("Verlauf-Hinweis");

    nameRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
    nameRow_->addWidget(nameLabel);
    nameRow_->addWidget(name, 1);
    nameRow_->addWidget(history);
    answerRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
    answerRow_->addWidget(answerLabel);
    answerRow_->addWidget(answer, 1);
    buttonRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
    for (QPushButton *button : {check, next, endRound})
        buttonRow_->addWidget(button);
    // Each control joins the window in the order it is laid out, which is
    // the order Tab goes in; what is hidden or disabled is passed over.
    auto *all = new QVBoxLayout(&window);
    all->setSizeConstraint(QLayout::SetNoConstraint); // the window keeps the room itself
    all->addLayout(nameRow_);
    all->addWidget(buildChoice(exercises));
    for (PracticeExercise *exercise : exercises) {
        pages.push_back(exercise->settingsPage());
        pages.back()->setObjectName(exercise->name() + QStringLiteral(": Einstellungen"));
        all->addWidget(pages.back());
    }
    all->addWidget(digitsShown);
    all->addWidget(task);
    for (PracticeExercise *exercise : exercises) {
        // A missing work area is stored as null rather than left out, or the later indexes would
        // no longer match those of `pages`.
        workAreas.push_back(exercise->workArea());
        if (workAreas.back())
            all->addWidget(workAreas.back());
    }
    all->addLayout(answerRow_);
    all->addLayout(buttonRow_);
    for (QLabel *text : {feedback, moves, score, note, historyNote})
        all->addWidget(text);
    announcement = new Announcement(&window);
    // Comes last, as it needs both vectors filled; 0 matches the button that `buildChoice` has
    // checked.
    showExercise(0);
}

// One group by their parent, as the keyboard knows it: Tab reaches the one
// checked, the arrow keys choose another.
QWidget *PracticeControls::buildChoice(const std::vector<PracticeExercise *> &exercises)
{
    auto *choice = new QGroupBox(QStringLiteral("Übung"));
    // Given the group as parent, the layout can later lead `layOut` back to it through
    // `parentWidget()`.
    choiceRow_ = new QBoxLayout(QBoxLayout::LeftToRight, choice);
    for (PracticeExercise *exercise : exercises) {
        auto *button = new QRadioButton(exercise->name());
        choices.push_back(button);
        choiceRow_->addWidget(button, 0, Qt::AlignLeft); // a click beside its text does nothing
    }
    choices.front()->setChecked(true);
    return choice;
}

// Changes visibility only: the radio buttons are left as they are, so the caller keeps them in
// agreement. An index past the end would hide every page.
void PracticeControls::showExercise(std::size_t chosen)
{
    for (std::size_t index = 0; index < pages.size(); ++index) {
        pages[index]->setVisible(index == chosen);
        if (workAreas[index])
            workAreas[index]->setVisible(index == chosen);
    }
}

// Narrow, each setting's label stands beside its field where the width has
// room for all of them so, else above it.
void PracticeControls::layOut(bool narrow, int width)
{
    const auto direction = narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    for (QBoxLayout *row : {nameRow_, choiceRow_, answerRow_, buttonRow_})
        row->setDirection(direction);
    // The forms get the width less the window's margins: at 300 with 9 on each side, 282 remain,
    // so a form needing 280 keeps its labels beside the fields and one needing 290 wraps.
    const QMargins margins = window_.layout()->contentsMargins();
    for (QWidget *page : pages)
        if (auto *settings = qobject_cast<QFormLayout *>(page->layout())) {
            // Unwrapped first, because the minimum size depends on the policy in force: a form
            // still wrapped from an earlier call would report its smaller width and seem to fit.
            // Hidden pages are measured as well, so changing the exercise needs no new layout
            // pass.
            settings->setRowWrapPolicy(QFormLayout::DontWrapRows);
            settings->invalidate();
            const bool beside = !narrow || settings->minimumSize().width() <=
                                               width - margins.left() - margins.right();
            settings->setRowWrapPolicy(beside ? QFormLayout::DontWrapRows
                                              : QFormLayout::WrapAllRows);
            page->updateGeometry();
        }
    // The group's size is cached by the layout it sits in until told anew.
    choiceRow_->parentWidget()->updateGeometry();
    // Applies the new arrangement at once instead of waiting for the event loop.
    window_.layout()->activate();
}

void PracticeControls::growTexts(qreal scale)
{
    // Starts from the window's font, not from the labels' present one, so calls don't add up: 1.5
    // followed by 2 gives twice the window's size, not three times.
    QFont grown = window_.font();
    // A font is sized either in pixels or in points, and the unit not in use reads -1. Pixels are
    // whole numbers: 13 at a scale of 1.5 becomes 20.
    if (grown.pixelSize() > 0)
        grown.setPixelSize(qRound(grown.pixelSize() * scale));
    else
        grown.setPointSizeF(grown.pointSizeF() * scale);
    std::vector<QWidget *> texts{task, feedback};
    for (QWidget *work : workAreas)
        if (work)
            for (QWidget *text : work->findChildren<QWidget *>())
                if (qobject_cast<QLabel *>(text) || text->property(ReadFromAfar).toBool())
                    texts.push_back(text);
    for (QWidget *text : texts)
        text->setFont(grown);
    // The areas' sizes are cached by the window's layout until told anew.
    for (QWidget *work : workAreas)
        if (work) {
            // Every work area must therefore have a layout of its own.
            work->layout()->invalidate();
            work->updateGeometry();
        }
}

// Reaches nested buttons too, such as those in the work areas, but only the ones that exist now,
// so it has to be made after the controls. The window owns the filter.
ButtonsTakeEnter::ButtonsTakeEnter(QWidget &window) : QObject(&window)
{
    for (QPushButton *button : window.findChildren<QPushButton *>())
        button->installEventFilter(this);
}

bool ButtonsTakeEnter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *button = qobject_cast<QPushButton *>(watched);
        // A disabled button, or Enter with a modifier held, falls through to the usual handling.
        if (button && button->isEnabled() && key->modifiers() == Qt::NoModifier &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            button->click();
            // The key press ends here, so nothing further up reacts to the same Enter.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
