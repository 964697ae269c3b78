/*
 * Answers a screen reader's questions about a line edit from the widget itself and keeps no copy,
 * so an answer is current when given. What is read goes through shown(), which masks a password;
 * edits go through takesEdits(), which refuses them while the field is disabled or read-only.
 * Deleting and inserting are both cases of replaceText(), and a line edit's one selection has
 * index 0.
 */
#include "accessible_field.h"

#include <QFontMetrics>
#include <QLineEdit>

AccessibleField::AccessibleField(QLineEdit *field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{
}

QLineEdit *AccessibleField::field() const
{
    return static_cast<QLineEdit *>(widget());
}

bool AccessibleField::takesEdits() const
{
    return field()->isEnabled() && !field()->isReadOnly();
}

QString AccessibleField::shown() const
{
    // An echo mode other than Normal gives the masked text, so lengths, ranges and character
    // places all follow what is on the screen.
    return field()->echoMode() == QLineEdit::Normal ? field()->text() : field()->displayText();
}

QString AccessibleField::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return shown();
    return QAccessibleWidget::text(kind);
}

void AccessibleField::setText(QAccessible::Text kind, const QString &text)
{
    if (kind != QAccessible::Value) {
        QAccessibleWidget::setText(kind, text);
        return;
    }
    // Without this check a screen reader could change a field the keyboard cannot:
    // QLineEdit::setText() works on a disabled or read-only field too.
    if (takesEdits())
        field()->setText(text);
}

QAccessible::State AccessibleField::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = takesEdits();
    state.readOnly = !takesEdits();
    state.passwordEdit = field()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

void *AccessibleField::interface_cast(QAccessible::InterfaceType type)
{
    // The cast names its interface since the void pointer loses the type, and with several base
    // classes each one lies at its own address in the object.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleField::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !field()->hasSelectedText())
        return;
    *startOffset = field()->selectionStart();
    *endOffset = field()->selectionEnd();
}

int AccessibleField::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

void AccessibleField::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleField::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void AccessibleField::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit wants a length, not an end: offsets 3 and 7 select 4 characters from 3.
    if (selectionIndex == 0)
        field()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleField::cursorPosition() const
{
    return field()->cursorPosition();
}

void AccessibleField::setCursorPosition(int position)
{
    field()->setCursorPosition(position);
}

QString AccessibleField::text(int startOffset, int endOffset) const
{
    // A range reversed by one, such as 5 to 4, would give mid() the length -1, which means the
    // rest of the text.
    if (startOffset > endOffset)
        return {};
    return shown().mid(startOffset, endOffset - startOffset);
}

// An offset of -2 asks at the cursor.
QString AccessibleField::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int *startOffset, int *endOffset) const
{
    // The base class finds the boundaries in text() over characterCount(), so the words of a
    // password come out masked.
    return QAccessibleTextInterface::textBeforeOffset(offset == -2 ? cursorPosition() : offset,
                                                      boundaryType, startOffset, endOffset);
}

QString AccessibleField::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    return QAccessibleTextInterface::textAfterOffset(offset == -2 ? cursorPosition() : offset,
                                                     boundaryType, startOffset, endOffset);
}

QString AccessibleField::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int *startOffset, int *endOffset) const
{
    return QAccessibleTextInterface::textAtOffset(offset == -2 ? cursorPosition() : offset,
                                                  boundaryType, startOffset, endOffset);
}

int AccessibleField::characterCount() const
{
    return int(shown().size());
}

// Where the character stands in a field that has not scrolled its text,
// which a field as short as its longest text never does.
QRect AccessibleField::characterRect(int offset) const
{
    const QString text = shown();
    if (offset < 0 || offset >= text.size())
        return {};
    const QFontMetrics metrics(field()->font());
    const QRect contents = field()->contentsRect().marginsRemoved(field()->textMargins());
    // The left edge is the width of the text before the character. The line is centred in height:
    // 20 pixels of contents and a font 14 pixels high start 3 pixels down.
    const QRect character(contents.left() + metrics.horizontalAdvance(text.left(offset)),
                          contents.top() + (contents.height() - metrics.height()) / 2,
                          metrics.horizontalAdvance(text.at(offset)), metrics.height());
    return QRect(field()->mapToGlobal(character.topLeft()), character.size());
}

int AccessibleField::offsetAtPoint(const QPoint &point) const
{
    return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void AccessibleField::scrollToSubstring(int startIndex, int endIndex)
{
    // The end is brought into view first, then the start, so where both do not fit the start is
    // the one seen; the cursor stays there.
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

QString AccessibleField::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
}

void AccessibleField::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void AccessibleField::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void AccessibleField::replaceText(int startOffset, int endOffset, const QString &text)
{
    if (!takesEdits() || startOffset < 0 || startOffset > endOffset)
        return;
    // Offsets 2 and 5 replace 3 characters; equal offsets replace none and so insert. setText()
    // puts the cursor at the end and clears the undo history.
    field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
}
