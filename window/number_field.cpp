#include "number_field.h"

#include <algorithm>

NumberField::NumberField(QWidget *parent) : QLineEdit(parent)
{
    setValidator(&limit_);
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString &text) { limit_.setPrevious(text.size()); });
}

void NumberField::setFullText(const QString &text)
{
    limit_.setBypassed(true);
    setText(text);
    limit_.setBypassed(false);
}

QValidator::State NumberField::TypingLimit::validate(QString &input, int &position) const
{
    const qsizetype grown = input.size() - previous_;
    const qsizetype excess = input.size() - limit_;
    if (bypassed_ || excess <= 0 || grown <= 0)
        return Acceptable;
    const qsizetype cut = std::min(excess, grown);
    input.remove(position - cut, cut);
    position -= cut;
    return Acceptable;
}
