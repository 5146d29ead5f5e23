/*
 * Cuts a body to kMaxChars characters, inserts breaks so that lines stay near kMaxLine characters,
 * and appends shortenedNote when anything was cut. The note counts the original characters, not
 * the added breaks.
 */
#include "views/mailbox/email_body_text.h"

#include <QLocale>

QString EmailBodyText::shortenedNote(qsizetype shown, qsizetype total)
{
    // A fixed English locale groups digits the same way on every machine, so 200000 reads
    // "200,000".
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("[Message shortened: showing the first %1 of %2 characters.]")
        .arg(english.toString(qint64(shown)), english.toString(qint64(total)));
}

QString EmailBodyText::prepare(const QString& text)
{
    const qsizetype total = text.size();
    const QStringView kept = QStringView(text).left(kMaxChars);
    QString out;
    out.reserve(kept.size() + kept.size() / kMaxLine + 128);
    qsizetype lineStart = 0;
    qsizetype i = 0;
    while (i < kept.size()) {
        const QChar c = kept.at(i);
        if (c == QLatin1Char('\n')) {
            out.append(kept.mid(lineStart, i - lineStart + 1));
            lineStart = ++i;
            continue;
        }
        // Example: a 1500-character line with a space at index 950 reaches this test at i = 1000.
        // The search back finds that space, so the piece ends after it, at 951, and the next line
        // starts there.
        if (i - lineStart >= kMaxLine) {
            // Break at the last space of the piece when it is not too far back, else here.
            qsizetype cut = i;
            // j never reaches lineStart, so cut always lands past it and the loop keeps advancing.
            for (qsizetype j = i; j > i - 200 && j > lineStart; --j) {
                if (kept.at(j).isSpace()) {
                    cut = j + 1;
                    break;
                }
            }
            out.append(kept.mid(lineStart, cut - lineStart));
            out.append(QLatin1Char('\n'));
            lineStart = cut;
            i = cut;
            continue;
        }
        ++i;
    }
    out.append(kept.mid(lineStart));
    if (total > kMaxChars) {
        out.append(QStringLiteral("\n\n"));
        out.append(shortenedNote(kMaxChars, total));
    }
    return out;
}
