#pragma once

#include <QString>
#include <QStringView>

// One replacement in a text field and where the collapsed cursor goes afterwards: what a placeholder chip
// or a formatting button does to a message. Positions are UTF-16 offsets.
struct TextSplice
{
    qsizetype start = 0; // the replaced range [start, end)
    qsizetype end = 0;
    QString replacement;
    qsizetype cursor = 0; // the collapsed cursor after the replacement

    // The range to act on: the selection between anchor and position, in either order, kept inside a text
    // of the given length; a field without a cursor (a negative anchor or position) acts at the end.
    static TextSplice range(qsizetype anchor, qsizetype position, qsizetype length);

    // inserted replaces [start, end); the cursor lands right after it.
    static TextSplice insertion(qsizetype start, qsizetype end, const QString& inserted);
    // selected (the text of [start, end)) becomes marker + selected + marker; the cursor lands after the
    // closing marker.
    static TextSplice wrapping(qsizetype start, qsizetype end, QStringView selected, const QString& marker);

    // text with the replacement made.
    QString appliedTo(const QString& text) const;

    bool operator==(const TextSplice&) const = default;
};
