/*
 * Maps a template type string to an icon name and an accent colour by exact, case-sensitive
 * comparison. Any type other than "Email" or "WhatsApp" gets the SMS look.
 */
#include "views/templates/template_type_look.h"

#include "widgets/palette.h"

QString TemplateTypeLook::icon(const QString& type)
{
    if (type == QLatin1String("Email"))
        return QStringLiteral("mail_outline");
    if (type == QLatin1String("WhatsApp"))
        return QStringLiteral("chat_outline");
    // Unmatched types land here, including case variants such as "email".
    return QStringLiteral("templates_sms_outline");
}

QColor TemplateTypeLook::color(const QString& type)
{
    if (type == QLatin1String("Email"))
        return Palette::kBlue;
    if (type == QLatin1String("WhatsApp"))
        return Palette::kWhatsAppGreen;
    return Palette::kBrandPurple;
}
