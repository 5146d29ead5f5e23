#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

// The one source of icons: the single-colour SVG files of src/resources/icons (":/icons/<name>.svg", drawn
// white), rendered at any size in any colour. Renderings are cached: table delegates ask on every row.
class Icons
{
public:
    // name: the file's name without ".svg" ("edit", "arrow_back"). An unknown name gives a null pixmap.
    static QPixmap pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio = 2.0);
    // For buttons and menu entries: renderings at the usual icon sizes.
    static QIcon icon(const QString& name, const QColor& color);

    // Icons of text buttons: kButtonIconSize square plus kButtonIconGap of space before the label.
    static constexpr int kButtonIconSize = 18;
    static constexpr int kButtonIconGap = 6;
    static QSize buttonIconSize() { return {kButtonIconSize + kButtonIconGap, kButtonIconSize}; }
    static QIcon buttonIcon(const QString& name, const QColor& color);
    // pixmap followed by the gap before a button's label.
    static QIcon withLabelGap(const QPixmap& pixmap);

    // Every icon that exists, sorted.
    static QStringList names();
};
