/*
 * Presents the abacus window to screen readers through Qt's accessibility interfaces.
 * InstallAccessibleAbacus registers CreateForAbacus, which Qt then asks for an interface by class
 * name. The rods are not widgets: MakeAccessibleRods gives the surface two plain QObjects per rod,
 * one that tells its value and one that tells just its beads. AccessibleRodObject picks between
 * them by whether the board keeps its number secret, so the children of the abacus change along
 * with that state. The names and values are worked out from Kind, DigitRow, RodAt and RodWorth
 * when they are asked for; nothing is cached here.
 */
#include "abacus_accessible.h"

#include "abacus.h"
#include "abacus_board.h"
#include "abacus_surface.h"
#include "accessible_field.h"
#include "announcement.h"
#include "paint_box.h"
#include "practice.h"
#include "scene.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QStringList>

#include <cmath>

namespace {

// AbacusName indexes this with Kind, so the order has to follow the values of TAbacusKind.
const char *const KindButtons[] = {"R8", "R9", "R10"}; // by kind
const char *const RodProperty = "abacusRod";           // of a rod's object: its number
const char *const BeadsOnlyProperty = "beadsOnly";     // of the rods a secret number shows
const char *const BarName = "P16";

// The rod a rod's object speaks for, or 0.
int RodOf(const QObject *object)
{
    // An object without the property gives an invalid QVariant, which toInt turns into 0. Rods are
    // therefore numbered from 1.
    return object ? object->property(RodProperty).toInt() : 0;
}

AbacusBoard *BoardOf(const QWidget *surface)
{
    return AbacusSurface::of(surface);
}

bool NumberSecret(const QWidget *surface)
{
    // A surface without a board has nothing to hide and counts as not secret.
    const AbacusBoard *board = BoardOf(surface);
    return board && board->numberSecret();
}

// One rod of the abacus: named after its place, valued at the worth of its
// beads, which can also be set, within what the rod can hold.
class AccessibleRod : public QAccessibleObject, public QAccessibleValueInterface {
public:
    explicit AccessibleRod(QObject *rodObject) : QAccessibleObject(rodObject) {}

    // MakeAccessibleRods makes the surface the parent of the rod's object. window, parent and rect
    // rest on that and use the result without a check.
    QWidget *surface() const { return qobject_cast<QWidget *>(object()->parent()); }
    int rod() const { return RodOf(object()); }
    // One of the rods that stand in while the number is secret: they tell
    // their beads and have no value at all, so that no screen reader that
    // knew a rod's value can ask it for one.
    bool beadsOnly() const { return object()->property(BeadsOnlyProperty).toBool(); }
    AbacusBoard *board() const { return BoardOf(surface()); }

    QWindow *window() const override { return surface()->window()->windowHandle(); }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(surface());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Slider; }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            // The name with beads leaves out the marks for wrong, step and not yet, which are
            // asked of the board just for the ordinary rod.
            return beadsOnly() ? RodBeadsName(Kind, rod())
                               : RodName(Kind, rod(), board() && board()->markedWrong(rod()),
                                         board() && board()->markedStep(rod()),
                                         board() && board()->markedNotYet(rod()));
        case QAccessible::Value:
            return beadsOnly() ? QString() : QString::number(RodWorth(Kind, rod()));
        // Only the step's own rods carry it, so that moving along the rods
        // does not repeat it on every one.
        case QAccessible::Description:
            return board() && board()->markedStep(rod()) ? board()->stepText() : QString();
        default: return {};
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = Counts(Kind, rod());
        // Both objects of the current rod would pass the first three conditions. The last one
        // gives the focus to the object that AccessibleRodObject hands out at the moment, so a rod
        // is not reported as focused twice.
        state.focused = board() && board()->abacusFocused() && board()->currentRod() == rod() &&
                        AccessibleRodObject(surface(), rod()) == object();
        return state;
    }

    QRect rect() const override
    {
        const QWidget *on = surface();
        // rodRect answers in the surface's coordinates, so the corner is moved to the screen while
        // the size stays.
        const QRect area = board() ? board()->rodRect(rod()) : QRect();
        return QRect(on->mapToGlobal(area.topLeft()), area.size());
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast has to name the interface: with two base classes the pointers differ, and a
        // void pointer carries nothing to correct that later. A rod that tells just its beads
        // answers null here, which keeps its value methods out of reach.
        if (type == QAccessible::ValueInterface && !beadsOnly())
            return static_cast<QAccessibleValueInterface *>(this);
        return nullptr;
    }

    QVariant currentValue() const override { return static_cast<double>(RodWorth(Kind, rod())); }
    QVariant maximumValue() const override { return RodWorthRange(Kind, rod()).most; }
    QVariant minimumValue() const override { return RodWorthRange(Kind, rod()).least; }
    QVariant minimumStepSize() const override { return 1; }

    // Any client may send any number: one that is not whole, or beyond what
    // the rod can hold, changes nothing.
    void setCurrentValue(const QVariant &value) override
    {
        bool isNumber = false;
        const double worth = value.toDouble(&isNumber);
        // The test for finite numbers is needed beside the one with floor, as infinity equals its
        // own floor and would go on to the integer cast. 2.5 is turned away because its floor is
        // 2.
        if (!isNumber || !std::isfinite(worth) || worth != std::floor(worth) ||
            !RodWorthRange(Kind, rod()).holds(static_cast<std::int64_t>(worth)))
            return;
        if (AbacusBoard *on = board())
            on->layWorth(rod(), static_cast<int>(worth));
    }
};

// The window flat: its abacus and its bar of controls are its children,
// without the panels the window lays them out on; and the notification it
// speaks through, which a screen reader looks for by its place among them.
class AccessibleAbacusWindow : public QAccessibleWidget {
public:
    explicit AccessibleAbacusWindow(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }

    QList<QWidget *> parts() const
    {
        // The order here is the children's index: surface, bar, then announcements. A part that is
        // not found stays in the list as null, so those after it keep their places.
        QList<QWidget *> all{widget()->findChild<PaintBox *>(),
                             widget()->findChild<QWidget *>(BarName)};
        // Announcements are looked for directly under the window, while the surface and the bar
        // may lie deeper, inside panels.
        for (Announcement *said :
             widget()->findChildren<Announcement *>(Qt::FindDirectChildrenOnly))
            all.append(said);
        return all;
    }
    int childCount() const override { return int(parts().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const auto all = parts();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index])
                                                : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // The list is built anew for each question, so an index holds just as long as the window's
        // parts stay the same.
        return child ? int(parts().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }
};

// The bar with the kind buttons, the animation button and the field: a tool
// bar of the window.
class AccessibleBar : public QAccessibleWidget {
public:
    explicit AccessibleBar(QWidget *bar) : QAccessibleWidget(bar, QAccessible::ToolBar) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return QStringLiteral("Form und Zahl");
        return QAccessibleWidget::text(kind);
    }
    QAccessibleInterface *parent() const override
    {
        // The window lists the bar as its child, so the bar has to name the window as its parent,
        // past the panels between them. Otherwise a walk up the tree would not match the walk
        // down.
        return QAccessible::queryAccessibleInterface(widget()->window());
    }
};

bool InAbacusWindow(const QWidget *widget)
{
    return widget && widget->window()->inherits("TForm24");
}

// Qt asks with the object's own class name first and then with those of its base classes, until a
// factory answers. Comparing exact names is therefore enough, and null means that Qt should look
// further. Qt takes over the interface returned here.
QAccessibleInterface *CreateForAbacus(const QString &className, QObject *object)
{
    if (className == QLatin1String("PaintBox"))
        if (auto *surface = qobject_cast<PaintBox *>(object))
            return new AccessibleAbacus(surface);
    if (className == QLatin1String("TForm24"))
        if (auto *window = qobject_cast<QWidget *>(object))
            return new AccessibleAbacusWindow(window);
    if (className == QLatin1String("PracticeWindow"))
        if (auto *window = qobject_cast<QWidget *>(object))
            return new QAccessibleWidget(window, QAccessible::Window);
    // Many widgets derive from QFrame and arrive here under that name, so the object name and the
    // window are tested as well.
    if (className == QLatin1String("QFrame") && object->objectName() == QLatin1String(BarName))
        if (auto *bar = qobject_cast<QWidget *>(object); InAbacusWindow(bar))
            return new AccessibleBar(bar);
    // The name QObject can come up for objects of other classes too; the rod's property is what
    // marks the right ones.
    if (className == QLatin1String("QObject") && RodOf(object) > 0)
        return new AccessibleRod(object);
    if (className == QLatin1String("QLineEdit"))
        if (auto *field = qobject_cast<QLineEdit *>(object))
            return new AccessibleField(field);
    return nullptr;
}

// The largest number the digit row can read as: a nine in every place.
qint64 LargestNumber()
{
    // Takes the same places as AbacusNumber, skipping those without a label: five labels give
    // 99999.
    qint64 largest = 0;
    for (const auto &label : DigitRow(Kind).label)
        if (label)
            largest = largest * 10 + 9;
    return largest;
}

// The places of the counting rods, from the units leftward; the schoty's
// quarter wire has none.
const char *const PlaceNames[] = {"Einer",     "Zehner",        "Hunderter",
                                  "Tausender", "Zehntausender", "Hunderttausender",
                                  "Millionen", "Zehnmillionen", "Hundertmillionen",
                                  "Milliarden"};

QString PlaceName(TAbacusKind kind, int rod)
{
    if (!Counts(kind, rod))
        return QStringLiteral("Viertelstab, zählt nicht");
    // The place is the number of counting rods to the right: none gives Einer, two give Hunderter.
    // PlaceNames has ten entries, so a kind may have at most ten counting rods.
    int place = 0;
    for (int right = rod + 1; right <= RodCount; ++right)
        place += Counts(kind, right);
    return QString::fromUtf8(PlaceNames[place]);
}

} // namespace

AccessibleAbacus::AccessibleAbacus(QWidget *surface)
    : QAccessibleWidget(surface, QAccessible::Graphic)
{
}

QString AccessibleAbacus::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name: return QStringLiteral("Perlen: ") + AbacusName(*widget()->window());
    // Apart from the rods, the number could be read here, through currentValue and through
    // shownText, and each of them asks NumberSecret. A further way to read it has to ask as well.
    case QAccessible::Value: return NumberSecret(widget()) ? QString() : AbacusValue();
    case QAccessible::Description:
        return QStringLiteral(
            "Ein Klick auf eine Perle schiebt sie mit den Perlen zwischen ihr und der Lücke über "
            "die Lücke, wie auf einem echten Abakus. Mit der Tastatur (Alt+P): Pfeil links und "
            "rechts wählen den Stab, Pos1 und Ende den ersten und den letzten. Pfeil hoch schiebt "
            "eine untere Perle mehr an den Balken, Pfeil runter eine zurück; Bild auf und Bild ab "
            "ebenso eine obere Perle, die fünf zählt. Auf dem Stschoty hebt Pfeil hoch die "
            "nächste Perle und Bild auf die nächsten fünf, Pfeil runter und Bild ab lassen eine "
            "oder fünf fallen. Die Ziffern 0 bis 9 legen die Ziffer auf den Stab. Strg+Z nimmt "
            "einen Zug zurück, Strg+Umschalt+Z oder Strg+Y bringt ihn wieder. F11 zeigt den "
            "Abakus als Tafelbild über den ganzen Bildschirm, F11 oder Escape beendet es.");
    default: return QAccessibleWidget::text(kind);
    }
}

QAccessible::State AccessibleAbacus::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // This holds for the abacus as a whole; a single rod can still be set through
    // AccessibleRod::setCurrentValue.
    state.readOnly = true;
    return state;
}

void *AccessibleAbacus::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *AccessibleAbacus::parent() const
{
    return QAccessible::queryAccessibleInterface(widget()->window());
}

int AccessibleAbacus::childCount() const
{
    // The count stays the same when the number turns secret; what changes is the object behind
    // each index.
    return RodCount;
}

QAccessibleInterface *AccessibleAbacus::child(int index) const
{
    // Children count from 0 and rods from 1, hence the shift here, in indexOfChild and in
    // focusChild.
    QObject *rod = AccessibleRodObject(widget(), index + 1);
    return rod ? QAccessible::queryAccessibleInterface(rod) : nullptr;
}

int AccessibleAbacus::indexOfChild(const QAccessibleInterface *child) const
{
    // The parent is compared because a rod of another surface may carry the same number.
    const int rod = child && child->object() && child->object()->parent() == widget()
                        ? RodOf(child->object())
                        : 0;
    // The rod's other object is turned away: while the number is secret, Perlen3 has the index 2
    // and Stab3 has -1.
    return rod > 0 && AccessibleRodObject(widget(), rod) == child->object() ? rod - 1 : -1;
}

QAccessibleInterface *AccessibleAbacus::focusChild() const
{
    const AbacusBoard *board = BoardOf(widget());
    // Asks the same questions of the board as AccessibleRod::state, so that the focused child and
    // the rod's own state agree.
    return board && board->abacusFocused() ? child(board->currentRod() - 1) : nullptr;
}

QAccessibleInterface *AccessibleAbacus::childAt(int x, int y) const
{
    // The point and the rods' rectangles are both in screen coordinates. Should rectangles
    // overlap, the lower rod number wins.
    for (int index = 0; index < RodCount; ++index)
        if (QAccessibleInterface *rod = child(index); rod && rod->rect().contains(x, y))
            return rod;
    return nullptr;
}

// While the number is secret, the value is nothing: no number in a range
// of none. The interface itself stays, as a screen reader that has seen it
// keeps asking it, and an interface gone unanswered leaves it waiting.
QVariant AccessibleAbacus::currentValue() const
{
    return NumberSecret(widget()) ? QVariant() : QVariant(AbacusNumber());
}

// A label may be negative, down to the digit -9.
QVariant AccessibleAbacus::maximumValue() const
{
    return NumberSecret(widget()) ? QVariant() : QVariant(LargestNumber());
}

QVariant AccessibleAbacus::minimumValue() const
{
    return NumberSecret(widget()) ? QVariant() : QVariant(-LargestNumber());
}

void AccessibleAbacus::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString AccessibleAbacus::shownText() const
{
    return NumberSecret(widget()) ? QString() : AbacusValue();
}

QString AccessibleAbacus::text(int startOffset, int endOffset) const
{
    // A negative end, or one past the text, stands for the end of the text. The end is settled
    // first, since clamp needs an upper limit that is not below 0. With the row "1 2 3", offsets 2
    // and -1 give "2 3".
    const QString row = shownText();
    if (endOffset < 0 || endOffset > row.size())
        endOffset = int(row.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return row.mid(startOffset, endOffset - startOffset);
}

int AccessibleAbacus::characterCount() const
{
    return int(shownText().size());
}

QRect AccessibleAbacus::characterRect(int) const
{
    return {};
}

int AccessibleAbacus::offsetAtPoint(const QPoint &) const
{
    // No character has a place on the screen here: characterRect is empty, and so no point leads
    // to an offset.
    return -1;
}

// Reports the whole text as one run without attributes, whatever the offset asked for.
QString AccessibleAbacus::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void MakeAccessibleRods(QWidget *surface)
{
    // Meant to run once per surface, as a second run would add objects of the same names. The
    // names have to match those in AccessibleRodObject.
    for (int rod = 1; rod <= RodCount; ++rod)
        for (const bool beadsOnly : {false, true}) {
            // The surface owns the objects and deletes them with itself.
            auto *object = new QObject(surface);
            object->setObjectName(QString::fromLatin1(beadsOnly ? "Perlen%1" : "Stab%1").arg(rod));
            // CreateForAbacus recognises a rod by this number, so it has to be set before an
            // interface is asked for.
            object->setProperty(RodProperty, rod);
            object->setProperty(BeadsOnlyProperty, beadsOnly);
        }
}

QObject *AccessibleRodObject(QWidget *surface, int rod)
{
    // Asked afresh on every call, so a pointer kept from before may be the wrong one of the pair
    // once secrecy changes. A rod number outside 1 to RodCount finds no object and gives null.
    const bool secret = NumberSecret(surface);
    return surface ? surface->findChild<QObject *>(
                         QString::fromLatin1(secret ? "Perlen%1" : "Stab%1").arg(rod),
                         Qt::FindDirectChildrenOnly)
                   : nullptr;
}

void InstallAccessibleAbacus()
{
    // A static local is initialised once, so further calls do not install the factory again. The
    // comma expression supplies the value to store.
    static const bool installed = (QAccessible::installFactory(CreateForAbacus), true);
    Q_UNUSED(installed);
}

QString AbacusName(const QWidget &window)
{
    // The name is the label of the button for the current kind, so it matches what the window
    // shows; without that button it is empty.
    const auto *button = window.findChild<QAbstractButton *>(QLatin1String(KindButtons[Kind]));
    return button ? button->text() : QString();
}

// Reading the schoty's digit row sets its carries, as drawing it does.
qint64 AbacusNumber()
{
    // Places without a label are skipped and do not count as 0. Negative labels work too: 2, -3, 4
    // gives 20 - 3 = 17, then 170 + 4 = 174.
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
    // The spaces keep the digits apart, which negative ones need: 2, -3, 4 reads "2 -3 4".
    return labels.join(QLatin1Char(' '));
}

QString RodName(TAbacusKind kind, int rod, bool wrong, bool step, bool notYet)
{
    // The marks follow as wrong, not yet, step, which is not the order of the parameters. A wrong
    // rod of the current step ends in ", falsch, dieser Schritt".
    QString name = QStringLiteral("Stab %1, %2").arg(rod).arg(PlaceName(kind, rod));
    if (wrong)
        name += QStringLiteral(", falsch");
    if (notYet)
        name += QStringLiteral(", noch nicht");
    if (step)
        name += QStringLiteral(", dieser Schritt");
    return name;
}

QString RodBeadsName(TAbacusKind kind, int rod)
{
    // Called without marks, so the name holds just the rod and its place; for a rod that does not
    // count, that is the whole answer.
    const QString place = RodName(kind, rod);
    if (!Counts(kind, rod))
        return place;
    const BeadsAtBeam beads = BeadsAt(kind, RodAt(rod));
    const auto count = [](int number, const char *one, const char *many) {
        return number == 1 ? QStringLiteral("1 ") + QString::fromUtf8(one)
                           : QStringLiteral("%1 ").arg(number) + QString::fromUtf8(many);
    };
    // On this kind the lower count alone is told, as beads pushed across; there is no beam to
    // speak of.
    if (kind == akStschoty)
        return beads.lower == 0
                   ? place + QStringLiteral(": keine Perle hinübergeschoben")
                   : place + QStringLiteral(": ") + count(beads.lower, "Perle", "Perlen") +
                         QStringLiteral(" hinübergeschoben");
    // One upper and two lower beads give "1 obere Perle und 2 untere Perlen am Balken". The beads
    // are told without their worth, so the listener still has to work out the digit.
    QStringList parts;
    if (beads.upper > 0)
        parts << count(beads.upper, "obere Perle", "obere Perlen");
    if (beads.lower > 0)
        parts << count(beads.lower, "untere Perle", "untere Perlen");
    if (parts.isEmpty())
        return place + QStringLiteral(": keine Perle am Balken");
    return place + QStringLiteral(": ") + parts.join(QStringLiteral(" und ")) +
           QStringLiteral(" am Balken");
}
