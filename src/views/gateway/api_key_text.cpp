/*
 * Builds the API key field: a ValueField labelled "API Key" holding the key.
 */
#include "views/gateway/api_key_text.h"

ApiKeyText::ApiKeyText(const QString& key, QWidget* parent)
    : ValueField(QStringLiteral("API Key"), key, parent)
{
    setObjectName(QStringLiteral("apiKeyText"));
    // The key is drawn at 13 px.
    setPixelSize(13);
}
