#include "core/phone_number.h"

#include <QRegularExpression>

bool isPhoneNumber(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\+?[0-9]+$"));
    // "$" would also match before a final line break; the whole text must be the number.
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() && match.capturedLength() == text.size();
}
