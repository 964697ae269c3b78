#pragma once

#include <QLineEdit>
#include <QValidator>

// A one-line field in which at most a given number of characters can be
// typed or pasted (a longer paste is cut to fit), while the program may set
// a text of any length, and undo and redo bring back the texts it held.
class NumberField : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberField(QWidget *parent = nullptr);

    void setTypingLimit(int limit) { limit_.setLimit(limit); }
    int typingLimit() const { return limit_.limit(); }

    // Sets the whole text, however long; a change is signalled as for typing.
    void setFullText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Runs an edit that brings a text as it is, however long.
    template <typename Edit> void unlimited(Edit edit);

    // Cuts what an edit inserted beyond the limit, keeping the first
    // characters of the insertion; a text that is already longer may not
    // grow. What was inserted is read from the difference to the text before
    // the edit, so that a cut never falls on characters that were there.
    class TypingLimit : public QValidator {
    public:
        explicit TypingLimit(QObject *parent) : QValidator(parent) {}
        void setLimit(int limit) { limit_ = limit; }
        int limit() const { return limit_; }
        void setPrevious(const QString &text) { previous_ = text; }
        void setBypassed(bool bypassed) { bypassed_ = bypassed; }
        State validate(QString &input, int &position) const override;

    private:
        int limit_ = 32767;
        QString previous_;
        bool bypassed_ = false;
    };

    TypingLimit limit_{this};
};
