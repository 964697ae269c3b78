#pragma once

#include <QAccessibleWidget>
#include <QString>

// The abacus as a screen reader sees it: a graphic named after the kind on
// display, whose value is the digit row as the drawing writes it, with a
// description of what a press does. Its value interface gives the number
// the digit row reads as, for bridges that carry numbers only (AT-SPI).
class AccessibleAbacus : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleAbacus(QWidget *surface);

    QString text(QAccessible::Text kind) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // The value is read, not set: the abacus changes by its own handlers.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 1; }
};

// Has Qt make the surfaces of abacus windows accessible as above, and the
// windows themselves windows, with their captions. Once is enough for the
// program; later calls do nothing.
void InstallAccessibleAbacus();

// The name of the kind on display: the caption of its button in the window.
QString AbacusName(const QWidget &window);

// The digit row as the drawing writes it, label by label from the left,
// one blank apart ("0 1 2 3 4 5 6 7 8 9 0"); a rod without a label has none.
QString AbacusValue();

// The number the digit row reads as, its labels taken as decimal places
// from the left (1234567890 for the row above).
qint64 AbacusNumber();
