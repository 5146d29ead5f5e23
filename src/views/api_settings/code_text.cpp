/*
 * Sets up a plain-text label in the system fixed-width font that both mouse and keyboard can
 * select. The dark look uses a 9.5-point font, top alignment and the code text colour. The light
 * look uses 10.5 points, vertical centring and the body text colour.
 */
#include "views/api_settings/code_text.h"

#include "widgets/palette.h"

#include <QFontDatabase>

CodeText::CodeText(const QString& text, Look look, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setCursor(Qt::IBeamCursor);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(look == Look::Dark ? 9.5 : 10.5);
    setFont(font);
    setAlignment(Qt::AlignLeft | (look == Look::Dark ? Qt::AlignTop : Qt::AlignVCenter));
    if (look == Look::Dark)
        setStyleSheet(
            Palette::sheet(QStringLiteral("QLabel { color: @codeText; background: transparent; }")));
    else
        setStyleSheet(Palette::sheet(QStringLiteral("QLabel { color: @text; background: transparent; }")));
}
