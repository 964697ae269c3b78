#pragma once

#include "abacus.h"

#include <QAccessibleWidget>
#include <QString>

class AbacusBoard;

// The abacus as a screen reader sees it: a graphic named "Perlen: " and the
// kind on display, with a description of what a press and the keys do. Its text,
// read-only, is the digit row as the drawing writes it; its value the
// number the row reads as, for bridges that carry numbers only (AT-SPI);
// while the number is a pupil's to read, the text is empty and the value
// nothing.
// Its children are the ten rods, each with the worth of its beads as a
// value that can also be set.
class AccessibleAbacus : public QAccessibleWidget,
                         public QAccessibleValueInterface,
                         public QAccessibleTextInterface {
public:
    explicit AccessibleAbacus(QWidget *surface);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    // The value is read, not set: the abacus changes by its own handlers.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 1; }

    // The digit row as text, read-only, without selection or cursor.
    void selection(int, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    // The digit row, or nothing while the number is secret.
    QString shownText() const;
};

// Gives an abacus surface its ten accessible rods. Each lives as long as the
// surface, and speaks for its rod in the surface's window, which must be an
// AbacusBoard.
void MakeAccessibleRods(QWidget *surface);

// The object an accessible rod of the surface speaks for, 1 to 10: what its
// events are sent about. While the number is secret, another object stands
// for each rod, one that tells the beads and has no value.
QObject *AccessibleRodObject(QWidget *surface, int rod);

// Has Qt make the surfaces of abacus windows accessible as above, their rods
// too, and the windows themselves windows with their captions, whose
// children are the abacus and the bar of controls; practice windows are
// windows too, and every one-line field a field that a disabled control
// keeps from any edit. Once is enough for the program; later calls do
// nothing.
void InstallAccessibleAbacus();

// The name of the kind on display: the caption of its button in the window.
QString AbacusName(const QWidget &window);

// The digit row as the drawing writes it, label by label from the left,
// one blank apart ("0 1 2 3 4 5 6 7 8 9 0"); a rod without a label has none.
QString AbacusValue();

// The number the digit row reads as, its labels taken as decimal places
// from the left (1234567890 for the row above).
qint64 AbacusNumber();

// A rod named after its place and the beads a pupil counts on it, while the
// number they make is secret: "Stab 10, Einer: 1 obere Perle und 3 untere
// Perlen am Balken", "Stab 4, Millionen: keine Perle am Balken"; on the
// schoty the beads pushed over.
QString RodBeadsName(TAbacusKind kind, int rod);

// Where a rod stands on a kind, as a screen reader names it: "Stab 10,
// Einer", with ", falsch" where practice found it wrong and ", dieser
// Schritt" where it belongs to the step of a sum a pupil works on.
QString RodName(TAbacusKind kind, int rod, bool wrong = false, bool step = false,
                bool notYet = false);
