#include "widgets/value_field.h"

#include "widgets/palette.h"

#include <QFontDatabase>

ValueField::ValueField(const QString& label, const QString& value, QWidget* parent) : QLineEdit(parent)
{
    setAccessibleName(label);
    setReadOnly(true);
    setFrame(false);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu); // "Copy" and "Select All"
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setStyleSheet(Palette::sheet(
        QStringLiteral("QLineEdit { color: @text; background: transparent; border: none; padding: 0; }")));
    setValue(value);
}

void ValueField::setValue(const QString& value)
{
    setText(value);
    setCursorPosition(0);
    updateGeometry();
}

void ValueField::setPixelSize(int pixels)
{
    QFont f = font();
    f.setPixelSize(pixels);
    setFont(f);
    updateGeometry();
}

QSize ValueField::sizeHint() const
{
    const QSize base = QLineEdit::sizeHint();
    const int textWidth = fontMetrics().horizontalAdvance(text()) + 2 * fontMetrics().averageCharWidth();
    return QSize(qMax(base.width(), textWidth), base.height());
}

QSize ValueField::minimumSizeHint() const
{
    return QSize(fontMetrics().averageCharWidth() * 8, QLineEdit::minimumSizeHint().height());
}
