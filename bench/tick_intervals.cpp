// Measures how well the counting animation keeps time over 20 ticks: when
// each tick arrives, and when the field shows its number, both counted from
// the moment the button goes down.

#include "form24.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int Ticks = 20;
constexpr double TickMilliseconds = 900.0;

// Notes the time of every timer event of the object it watches, before the
// object handles it.
class TickClock : public QObject {
public:
    explicit TickClock(const QElapsedTimer &clock) : clock_(clock) {}
    std::vector<double> times;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            times.push_back(clock_.nsecsElapsed() / 1e6);
        return false;
    }

private:
    const QElapsedTimer &clock_;
};

void Report(const char *what, const std::vector<double> &times)
{
    double previous = 0, worst = 0;
    for (double time : times) {
        worst = std::max(worst, std::abs(time - previous - TickMilliseconds));
        previous = time;
    }
    std::printf("%-18s mean interval %.3f ms, worst deviation %.3f ms, drift after %d ticks "
                "%.3f ms\n",
                what, times.back() / times.size(), worst, int(times.size()),
                times.back() - times.size() * TickMilliseconds);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TForm24 form;
    form.show();
    auto *field = form.findChild<QLineEdit *>("E7");

    QElapsedTimer clock;
    TickClock ticks(clock);
    std::vector<double> shown;
    // The button goes down once the window has settled and drawn every digit once.
    QTimer::singleShot(300, [&] {
        field->setText("1234567890");
        field->setText("0");
        form.findChild<QObject *>("Timer1")->installEventFilter(&ticks);
        QObject::connect(field, &QLineEdit::textChanged, [&] {
            shown.push_back(clock.nsecsElapsed() / 1e6);
            if (int(shown.size()) == Ticks)
                app.quit();
        });
        clock.start();
        form.findChild<QToolButton *>("S1")->click();
    });
    app.exec();

    Report("ticks:", ticks.times);
    Report("field shows them:", shown);
    return 0;
}
