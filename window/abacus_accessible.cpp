#include "abacus_accessible.h"

#include "abacus.h"
#include "paint_box.h"

#include <QAbstractButton>
#include <QStringList>

namespace {

const char *const KindButtons[] = {"R8", "R9", "R10"}; // by kind

QAccessibleInterface *CreateForAbacus(const QString &className, QObject *object)
{
    if (className == QLatin1String("PaintBox"))
        if (auto *surface = qobject_cast<PaintBox *>(object))
            return new AccessibleAbacus(surface);
    if (className == QLatin1String("TForm24"))
        if (auto *window = qobject_cast<QWidget *>(object))
            return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

// The largest number the digit row can read as: a nine in every place.
qint64 LargestNumber()
{
    qint64 largest = 0;
    for (const auto &label : DigitRow(Kind).label)
        if (label)
            largest = largest * 10 + 9;
    return largest;
}

} // namespace

AccessibleAbacus::AccessibleAbacus(QWidget *surface)
    : QAccessibleWidget(surface, QAccessible::Graphic)
{
}

QString AccessibleAbacus::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name: return AbacusName(*widget()->window());
    case QAccessible::Value: return AbacusValue();
    case QAccessible::Description:
        return QStringLiteral("Ein Klick auf eine Perle schiebt sie mit den Perlen zwischen ihr "
                              "und der Lücke über die Lücke, wie auf einem echten Abakus.");
    default: return QAccessibleWidget::text(kind);
    }
}

void *AccessibleAbacus::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant AccessibleAbacus::currentValue() const
{
    return AbacusNumber();
}

// A label may be negative, down to the digit -9.
QVariant AccessibleAbacus::maximumValue() const
{
    return LargestNumber();
}

QVariant AccessibleAbacus::minimumValue() const
{
    return -LargestNumber();
}

void InstallAccessibleAbacus()
{
    static const bool installed = (QAccessible::installFactory(CreateForAbacus), true);
    Q_UNUSED(installed);
}

QString AbacusName(const QWidget &window)
{
    const auto *button = window.findChild<QAbstractButton *>(QLatin1String(KindButtons[Kind]));
    return button ? button->text() : QString();
}

// Reading the schoty's digit row sets its carries, as drawing it does.
qint64 AbacusNumber()
{
    qint64 number = 0;
    for (const auto &label : DigitRow(Kind).label)
        if (label)
            number = number * 10 + *label;
    return number;
}

QString AbacusValue()
{
    QStringList labels;
    for (const auto &label : DigitRow(Kind).label)
        if (label)
            labels << QString::number(*label);
    return labels.join(QLatin1Char(' '));
}
