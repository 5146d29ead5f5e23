#include "views/gateway/api_key_text.h"

#include "widgets/palette.h"

#include <QFontDatabase>

ApiKeyText::ApiKeyText(const QString& key, QWidget* parent) : QLabel(key, parent)
{
    setObjectName(QStringLiteral("apiKeyText"));
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("API Key"));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(13);
    setFont(font);
    setWordWrap(true);
    setCursor(Qt::IBeamCursor);
    setStyleSheet(Palette::sheet(QStringLiteral("color: @text; background: transparent;")));
}
