#include "history_chart.h"

#include "practice.h"

#include <QLocale>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>
#include <numeric>

namespace {

// Sizes in the font's line height, so that the chart grows with the text.
constexpr qreal PlotHeightInLines = 8;
constexpr qreal LeastPlotWidthInLines = 12;
constexpr qreal GapInLines = 0.5;
// A bar is never thinner than this many pixels, nor the gap between bars
// more than a third of a bar.
constexpr int ThinnestBar = 4;

} // namespace

// Where the parts of the chart lie: the plot, the axis labels, the bars.
struct HistoryChart::Layout {
    QRect plot;              // the bars stand on its bottom edge
    int most = TasksInRound; // the top of the axis, in tasks
    std::size_t first = 0;   // the first round shown
    qreal barWidth = 0;
};

HistoryChart::HistoryChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Verlaufsbild"));
    setAccessibleName(QStringLiteral("Richtige Antworten je Runde"));
    setFocusPolicy(Qt::TabFocus); // a screen reader reads it as the keyboard reaches it
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setRounds({}, {});
}

void HistoryChart::setRounds(std::vector<Round> rounds, const QString &what)
{
    rounds_ = std::move(rounds);
    setAccessibleDescription(ChartInWords(rounds_, what));
    update();
}

QSize HistoryChart::sizeHint() const
{
    const int line = fontMetrics().height();
    return {qRound(line * LeastPlotWidthInLines * 2), qRound(line * (PlotHeightInLines + 3))};
}

QSize HistoryChart::minimumSizeHint() const
{
    const int line = fontMetrics().height();
    return {qRound(line * LeastPlotWidthInLines), qRound(line * (PlotHeightInLines + 3))};
}

HistoryChart::Layout HistoryChart::layout() const
{
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    const int gap = qRound(line * GapInLines);
    Layout at;
    for (const Round &round : rounds_)
        at.most = std::max(at.most, round.tasks);
    const int labelWidth = metrics.horizontalAdvance(QString::number(at.most));
    // The axis title above the plot, the dates under it.
    at.plot = rect().adjusted(gap + labelWidth + gap, gap + line + gap, -gap, -(gap + line + gap));
    const std::size_t fit = std::size_t(std::max(1, at.plot.width() / ThinnestBar));
    at.first = rounds_.size() > fit ? rounds_.size() - fit : 0;
    const std::size_t shown = rounds_.size() - at.first;
    at.barWidth = shown ? qreal(at.plot.width()) / qreal(shown) : 0;
    return at;
}

void HistoryChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const Layout at = layout();
    paintBars(painter, at);
    paintAxes(painter, at);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.backgroundColor = palette().base().color();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// The title, the counts 0, the middle and the most beside the axis, and
// the first and the last shown round's dates under it.
void HistoryChart::paintAxes(QPainter &painter, const Layout &at) const
{
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    painter.setPen(QPen(palette().text().color(), 0));
    painter.drawLine(at.plot.bottomLeft(), at.plot.bottomRight());
    painter.drawLine(at.plot.bottomLeft(), at.plot.topLeft());
    painter.drawText(QRect(at.plot.left(), at.plot.top() - line - line / 2, at.plot.width(), line),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Richtig je Runde"));
    for (const int count : {0, at.most / 2, at.most}) {
        const int y = at.plot.bottom() - at.plot.height() * count / at.most;
        painter.drawLine(at.plot.left() - line / 4, y, at.plot.left(), y);
        painter.drawText(QRect(0, y - line / 2, at.plot.left() - line / 3, line),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(count));
    }
    if (rounds_.empty()) {
        painter.drawText(at.plot, Qt::AlignCenter, QStringLiteral("Noch keine Runde"));
        return;
    }
    const QRect dates(at.plot.left(), at.plot.bottom() + line / 3, at.plot.width(), line);
    painter.drawText(dates, Qt::AlignLeft | Qt::AlignVCenter, rounds_[at.first].date);
    if (rounds_.size() - at.first > 1)
        painter.drawText(dates, Qt::AlignRight | Qt::AlignVCenter, rounds_.back().date);
}

// Each bar filled in the colour of a selection, a round of no right answer
// a thin line on the axis so that it still counts as a round.
void HistoryChart::paintBars(QPainter &painter, const Layout &at) const
{
    const qreal gap = std::min(at.barWidth / 3, qreal(ThinnestBar));
    for (std::size_t index = at.first; index < rounds_.size(); ++index) {
        const qreal left = at.plot.left() + at.barWidth * qreal(index - at.first) + gap / 2;
        const qreal height =
            std::max(qreal(1), qreal(at.plot.height()) * rounds_[index].right / at.most);
        painter.fillRect(QRectF(left, at.plot.bottom() + 1 - height, at.barWidth - gap, height),
                         palette().highlight());
    }
}

QString ChartInWords(const std::vector<HistoryChart::Round> &rounds, const QString &what)
{
    const QString of = what.isEmpty() ? QString() : QLatin1Char(' ') + what;
    if (rounds.empty())
        return QStringLiteral("Noch keine Runde%1.").arg(of);
    const auto score = [](const HistoryChart::Round &round) {
        return QStringLiteral("%1 von %2").arg(round.right).arg(round.tasks);
    };
    if (rounds.size() == 1)
        return QStringLiteral("1 Runde%1: %2.").arg(of, score(rounds.front()));
    const double before = std::accumulate(rounds.begin(), rounds.end() - 1, 0.0,
                                          [](double sum, const HistoryChart::Round &round) {
                                              return sum + round.right;
                                          }) /
                          double(rounds.size() - 1);
    return QStringLiteral("%1 Runden%2, zuletzt %3, davor im Schnitt %4.")
        .arg(rounds.size())
        .arg(of, score(rounds.back()), QLocale(QLocale::German).toString(before, 'f', 1));
}
