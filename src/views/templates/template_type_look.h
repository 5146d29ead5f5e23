#pragma once

#include <QColor>
#include <QString>

// How a template's type looks on the templates screen: "Email" blue with the e-mail icon, "WhatsApp" green
// with the chat bubble, any other type (in practice "SMS") purple with the SMS bubble. Types compare exactly.
class TemplateTypeLook
{
public:
    static QString icon(const QString& type);
    static QColor color(const QString& type);
};
