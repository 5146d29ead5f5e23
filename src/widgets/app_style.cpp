/*
 * Reads the style sheet from the resources, puts the brand gradient where @brandGradient stands,
 * then lets Palette fill the colour tokens; an unopenable resource gives an empty sheet.
 */
#include "widgets/app_style.h"

#include "widgets/brand.h"
#include "widgets/palette.h"

#include <QFile>

QString AppStyle::sheet()
{
    QFile file(QStringLiteral(":/images/app_style.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text =
        QString::fromUtf8(file.readAll()).replace(QStringLiteral("@brandGradient"), Brand::gradientCss());
    return Palette::sheet(text);
}
