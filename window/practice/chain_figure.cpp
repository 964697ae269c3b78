#include "chain_figure.h"

#include "practice_controls.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int LinesTall = 4; // of the window's font, grown on the wall
// What the widget's height, or its width for the widest text, gives the
// text.
constexpr qreal TextOfHeight = 0.8, TextOfWidth = 0.95;
const QString Attention = QStringLiteral("Achtung …");

} // namespace

ChainFigure::ChainFigure(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Blitzanzeige"));
    setProperty(PracticeControls::ReadFromAfar, true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void ChainFigure::show(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    repaint(); // now, as the board draws a number: not a pass of the event loop later
}

void ChainFigure::fitTo(const QString &widest)
{
    widest_ = widest;
}

QSize ChainFigure::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(Attention), fontMetrics().height() * LinesTall};
}

// One size for every number of a chain, so that they never jump: the
// widest a chain can show fits the width, and the height caps it.
// "Achtung …" fits on its own.
void ChainFigure::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (text_.isEmpty())
        return;
    QFont large = font();
    large.setPixelSize(std::max(1, int(height() * TextOfHeight)));
    const QString &fitted = text_ == Attention || widest_.isEmpty() ? text_ : widest_;
    const int widest = QFontMetrics(large).horizontalAdvance(fitted);
    if (widest > width() * TextOfWidth)
        large.setPixelSize(std::max(1, int(large.pixelSize() * width() * TextOfWidth / widest)));
    painter.setFont(large);
    painter.setPen(palette().windowText().color());
    painter.drawText(rect(), Qt::AlignCenter, text_);
}
