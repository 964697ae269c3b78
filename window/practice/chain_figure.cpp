#include "chain_figure.h"

#include "practice_controls.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int LinesTall = 4; // of the window's font, grown on the wall
// What the widget's height, or its width for the widest text, gives the
// text.
constexpr qreal TextOfHeight = 0.8, TextOfWidth = 0.95;
// The widest text shown: "Achtung …", or a sign and five digits.
const QString Widest = QStringLiteral("Achtung …");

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

QSize ChainFigure::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(Widest), fontMetrics().height() * LinesTall};
}

// One size for every text of a chain, so that numbers never jump: the
// widest fits the width, and the height caps it.
void ChainFigure::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (text_.isEmpty())
        return;
    QFont large = font();
    large.setPixelSize(std::max(1, int(height() * TextOfHeight)));
    const int widest = QFontMetrics(large).horizontalAdvance(Widest);
    if (widest > width() * TextOfWidth)
        large.setPixelSize(std::max(1, int(large.pixelSize() * width() * TextOfWidth / widest)));
    painter.setFont(large);
    painter.setPen(palette().windowText().color());
    painter.drawText(rect(), Qt::AlignCenter, text_);
}
