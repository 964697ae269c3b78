#pragma once

#include <QLineEdit>
#include <QValidator>

// A one-line field in which at most a given number of characters can be
// typed or pasted (a longer paste is cut to fit), while the program may set
// a text of any length.
class NumberField : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberField(QWidget *parent = nullptr);

    void setTypingLimit(int limit) { limit_.setLimit(limit); }
    int typingLimit() const { return limit_.limit(); }

    // Sets the whole text, however long; a change is signalled as for typing.
    void setFullText(const QString &text);

private:
    // Cuts what an edit added beyond the limit, keeping the first characters
    // of what was inserted; a text that is already longer only may not grow.
    class TypingLimit : public QValidator {
    public:
        explicit TypingLimit(QObject *parent) : QValidator(parent) {}
        void setLimit(int limit) { limit_ = limit; }
        int limit() const { return limit_; }
        void setPrevious(qsizetype length) { previous_ = length; }
        void setBypassed(bool bypassed) { bypassed_ = bypassed; }
        State validate(QString &input, int &position) const override;

    private:
        int limit_ = 32767;
        qsizetype previous_ = 0;
        bool bypassed_ = false;
    };

    TypingLimit limit_{this};
};
