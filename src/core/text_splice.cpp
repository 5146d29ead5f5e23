/*
 * Builds TextSplice values. range turns a selection into an empty replacement over [start, end)
 * with the cursor at end. insertion and wrapping set the replacement and put the cursor just after
 * it. appliedTo returns a copy with the range replaced.
 */
#include "core/text_splice.h"

#include <algorithm>

TextSplice TextSplice::range(qsizetype anchor, qsizetype position, qsizetype length)
{
    if (anchor < 0 || position < 0)
        return TextSplice{length, length, {}, length};
    // A stale selection is kept inside the text: anchor 9, position 3 and length 5 give [3, 5).
    const qsizetype start = std::clamp(std::min(anchor, position), qsizetype(0), length);
    const qsizetype end = std::clamp(std::max(anchor, position), qsizetype(0), length);
    return TextSplice{start, end, {}, end};
}

TextSplice TextSplice::insertion(qsizetype start, qsizetype end, const QString& inserted)
{
    return TextSplice{start, end, inserted, start + inserted.size()};
}

TextSplice TextSplice::wrapping(qsizetype start, qsizetype end, QStringView selected, const QString& marker)
{
    QString replacement;
    replacement.reserve(selected.size() + 2 * marker.size());
    replacement.append(marker).append(selected).append(marker);
    // The cursor counts from start, not end: wrapping "ab" at [2, 4) with "*" gives "*ab*" and
    // cursor 6.
    const qsizetype cursor = start + replacement.size();
    return TextSplice{start, end, std::move(replacement), cursor};
}

QString TextSplice::appliedTo(const QString& text) const
{
    QString result = text;
    result.replace(start, end - start, replacement);
    return result;
}
