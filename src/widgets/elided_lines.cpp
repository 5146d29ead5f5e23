/*
 * Breaks a text into at most maxLines trimmed lines of a pixel width with QTextLayout, eliding the
 * last line when more text follows it.
 */
#include "widgets/elided_lines.h"

#include <QFontMetrics>
#include <QTextLayout>

namespace {
// Whether text holds anything but white space from position from on.
bool goesOn(const QString& text, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i)
        if (!text.at(i).isSpace())
            return true;
    return false;
}
} // namespace

QStringList ElidedLines::of(const QString& text, const QFont& font, int width, int maxLines)
{
    QStringList out;
    if (maxLines <= 0 || width <= 0)
        return out;
    QString flat = text;
    // Each newline becomes a line separator, so the layout starts a new line there.
    flat.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(flat, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const QFontMetrics metrics(font);
    layout.beginLayout();
    while (out.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const QString own =
            flat.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator).trimmed();
        // A blank line is laid out but not kept, so it uses none of the maxLines slots.
        if (own.isEmpty())
            continue;
        if (out.size() == maxLines - 1 && goesOn(flat, line.textStart() + line.textLength())) {
            const QString rest = flat.mid(line.textStart()).replace(QChar::LineSeparator, u' ').simplified();
            QString shown = metrics.elidedText(rest, Qt::ElideRight, width);
            // Example: "Hi\nthere" with one line gives the rest "Hi there", which may fit and so
            // lose its ellipsis; then the line's own "Hi" plus "…" marks that more follows.
            if (shown == rest)
                shown = metrics.elidedText(own + QChar(0x2026), Qt::ElideRight, width);
            out.append(shown);
            break;
        }
        out.append(own);
    }
    layout.endLayout();
    return out;
}
