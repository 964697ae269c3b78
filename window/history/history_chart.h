#pragma once

#include <QString>
#include <QWidget>

#include <vector>

// The right answers of each round, oldest left, newest right: a bar per
// round as high as its right answers, on an axis counted from 0 to the
// tasks of a round (or the most a round had), the first and the last
// round's dates under it.
// Where there are more rounds than room, the newest that fit are shown.
// Drawn in the desktop's colours, its sizes in the font's: readable in a
// dark scheme and at any scale. A screen reader reads what it shows in
// words, as its description.
class HistoryChart : public QWidget {
    Q_OBJECT
public:
    struct Round {
        int right = 0;
        int tasks = 0;
        QString date; // "2026-12-18"
        bool operator==(const Round &) const = default;
    };

    explicit HistoryChart(QWidget *parent = nullptr);

    // The rounds in the order they were played, and what they are:
    // "Rechnen von Mia", or empty for every round.
    void setRounds(std::vector<Round> rounds, const QString &what);
    const std::vector<Round> &rounds() const { return rounds_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Layout;
    Layout layout() const;
    void paintAxes(QPainter &painter, const Layout &at) const;
    void paintBars(QPainter &painter, const Layout &at) const;

    std::vector<Round> rounds_;
};

// "12 Runden Rechnen von Mia, zuletzt 9 von 10, davor im Schnitt 7,3".
QString ChartInWords(const std::vector<HistoryChart::Round> &rounds, const QString &what);
