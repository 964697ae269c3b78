#pragma once

#include <QLineEdit>
#include <QValidator>

#include <optional>
#include <utility>

// A one-line field in which at most a given number of characters can be
// typed or pasted (a longer paste is cut to fit), while the program may set
// a text of any length. Undo and redo walk through the texts the field held,
// also after an edit that the limit cut or refused.
class NumberField : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberField(QWidget *parent = nullptr);

    void setTypingLimit(int limit) { limit_.setLimit(limit); }
    int typingLimit() const { return limit_.limit(); }

    // Sets the whole text, however long; a change is signalled as for typing.
    void setFullText(const QString &text);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Runs an edit that brings a text as it is, however long.
    template <typename Edit> void unlimited(Edit edit);
    // Runs a user's edit; what the limit cut of it is inserted afterwards.
    template <typename Edit> auto limited(Edit edit);

    // What an edit inserted, in place of the characters it replaced: a
    // replacement of `replaced` characters at `start` of the text before it.
    struct Insertion {
        int start = 0;
        int replaced = 0;
        QString text;
    };

    // Refuses an edit that would make the text longer than the limit, and
    // keeps what of its insertion fits. A refused edit is taken back by the
    // field itself, which keeps its undo history; setting a cut text would
    // clear it. What was inserted is read from the difference to the text
    // before the edit, so that a cut never falls on characters that were there.
    class TypingLimit : public QValidator {
    public:
        TypingLimit(QObject *parent, std::optional<Insertion> &fitting)
            : QValidator(parent), fitting_(fitting)
        {
        }
        void setLimit(int limit) { limit_ = limit; }
        int limit() const { return limit_; }
        void setPrevious(const QString &text) { previous_ = text; }
        void setBypassed(bool bypassed) { bypassed_ = bypassed; }
        // Leaves the part of a refused edit that fits in the field's keeping.
        State validate(QString &input, int &position) const override;

    private:
        int limit_ = 32767;
        QString previous_;
        bool bypassed_ = false;
        std::optional<Insertion> &fitting_;
    };

    // Made before the limit, which Qt may already ask about events while
    // it is being made.
    std::optional<Insertion> fitting_;
    bool editing_ = false;
    TypingLimit limit_{this, fitting_};
};
