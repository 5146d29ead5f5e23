/*
 * Checks an address's shape only: the first "@" splits it, each side must be a dot-atom, and the
 * domain is further held to letters, digits, hyphens and dots.
 */
#include "blocs/import/email_syntax.h"

namespace {

bool isDotAtom(QStringView part)
{
    if (part.isEmpty() || part.startsWith(u'.') || part.endsWith(u'.') || part.contains(u".."))
        return false;
    for (const QChar c : part) {
        if (c.isSpace() || c.unicode() < 0x20 || c == u'@' || c == u'<' || c == u'>' || c == u'(' ||
            c == u')' || c == u',' || c == u';' || c == u':' || c == u'\\' || c == u'"' || c == u'[' ||
            c == u']')
            return false;
    }
    return true;
}

} // namespace

bool isEmailAddress(const QString& text)
{
    if (text.size() > 254)
        return false;
    const qsizetype at = text.indexOf(u'@');
    // -1 (no "@") and 0 (empty local part) fail, as does a local part over 64 characters; a second
    // "@" fails later in the domain's dot-atom check.
    if (at <= 0 || at > 64)
        return false;
    const QStringView local = QStringView(text).first(at);
    const QStringView domain = QStringView(text).sliced(at + 1);
    if (!isDotAtom(local) || !isDotAtom(domain) || !domain.contains(u'.'))
        return false;
    for (const QChar c : domain)
        if (!(c.isLetterOrNumber() || c == u'-' || c == u'.'))
            return false;
    return !domain.endsWith(u'-') && !domain.startsWith(u'-');
}
