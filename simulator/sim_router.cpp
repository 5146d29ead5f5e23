/*
 * Keeps routes in registration order and matches request paths segment by segment. add splits each
 * pattern once. match splits the path, tries the routes in order and returns the first whose
 * segments and method both fit. When only the segments fit, it sets pathKnown, so the caller can
 * answer 405 rather than 404.
 */
#include "sim_router.h"

namespace {

// Empty segments are skipped, so "/api//clients/" and "/api/clients" split the same.
QStringList split(const QString& path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

bool isDigits(const QString& text)
{
    // At most 18 digits keeps the value within qint64 for the later toLongLong; "007" passes,
    // while "-1" and "3a" fail.
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

void SimRouter::add(const QByteArray& method, const QString& pattern, Access access, Handler handler)
{
    m_routes.append(Route{method, split(pattern), access, std::move(handler)});
}

bool SimRouter::matchSegments(const QStringList& pattern, const QStringList& path,
                              QHash<QString, QString>* params)
{
    if (pattern.size() != path.size())
        return false;
    QHash<QString, QString> found;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QString& p = pattern.at(i);
        // A segment in braces captures the path segment under its name. If the name is id or ends
        // in _id, the value must be digits, so /clients/abc fails against /clients/{id} and a
        // later route may still match it.
        if (p.startsWith(QLatin1Char('{')) && p.endsWith(QLatin1Char('}'))) {
            const QString name = p.mid(1, p.size() - 2);
            const bool numeric = name == QLatin1String("id") || name.endsWith(QLatin1String("_id"));
            if (numeric && !isDigits(path.at(i)))
                return false;
            found.insert(name, path.at(i));
        } else if (p != path.at(i)) {
            return false;
        }
    }
    *params = found;
    return true;
}

SimRouter::Match SimRouter::match(const QByteArray& method, const QString& path) const
{
    const QStringList segments = split(path);
    Match result;
    for (const Route& route : m_routes) {
        QHash<QString, QString> params;
        if (!matchSegments(route.segments, segments, &params))
            continue;
        // Set even when the method differs, and kept while later routes are tried.
        result.pathKnown = true;
        if (route.method == method) {
            result.route = &route;
            result.params = params;
            return result;
        }
    }
    return result;
}
