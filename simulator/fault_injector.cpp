/*
 * Keeps the faults tests have asked for in a list and hands them out per request. add validates a
 * fault and appends it, take finds the first match by method and path and uses up one of its
 * answers, and reset empties the list.
 */
#include "fault_injector.h"

#include <QStringList>

QStringList FaultInjector::kinds()
{
    return {QStringLiteral("slow"),      QStringLiteral("html500"),      QStringLiteral("empty503"),
            QStringLiteral("truncated"), QStringLiteral("unauthorized"), QStringLiteral("trickle"),
            QStringLiteral("hang"),      QStringLiteral("drop_after")};
}

bool FaultInjector::add(const QJsonObject& details, QString* error)
{
    Fault fault;
    fault.path = details.value(QStringLiteral("path")).toString();
    // The method is upper-cased, so "post" and "POST" match the same requests; an absent method
    // stays empty and matches any.
    fault.method = details.value(QStringLiteral("method")).toString().toUpper().toLatin1();
    fault.kind = details.value(QStringLiteral("kind")).toString();
    const bool slowKind = fault.kind == QLatin1String("slow") || fault.kind == QLatin1String("trickle");
    // "slow" and "trickle" default to a 1000 ms delay and other kinds to 0.
    fault.delayMs = details.value(QStringLiteral("delay_ms")).toInt(slowKind ? 1000 : 0);
    fault.times = details.value(QStringLiteral("times")).toInt(1);
    if (fault.path.isEmpty()) {
        *error = QStringLiteral("\"path\" is required");
        return false;
    }
    if (!kinds().contains(fault.kind)) {
        *error = QStringLiteral("\"kind\" must be one of: ") + kinds().join(QStringLiteral(", "));
        return false;
    }
    // A negative times is accepted and means the fault never runs out; only zero is refused.
    if (fault.delayMs < 0 || fault.times == 0) {
        *error = QStringLiteral("\"delay_ms\" must not be negative and \"times\" not zero");
        return false;
    }
    m_faults.append(fault);
    return true;
}

bool FaultInjector::pathMatches(const QString& pattern, const QString& path)
{
    // Compare without the leading "/" and, for API paths, without "api/".
    auto normalize = [](QString p) {
        while (p.startsWith(QLatin1Char('/')))
            p.remove(0, 1);
        while (p.endsWith(QLatin1Char('/')) && p.size() > 1)
            p.chop(1);
        return p;
    };
    QString wanted = normalize(pattern);
    QString actual = normalize(path);
    // Only a pattern without a leading "/" is an API pattern; the request path must then start
    // with "api/", which is removed. For example, "clients*" against "/api/clients/5" compares
    // "clients/5" with the prefix "clients" and matches.
    if (!pattern.startsWith(QLatin1Char('/'))) {
        if (!actual.startsWith(QLatin1String("api/")))
            return false;
        actual = actual.mid(4);
    }
    if (wanted.endsWith(QLatin1Char('*')))
        return actual.startsWith(wanted.left(wanted.size() - 1));
    return actual == wanted;
}

std::optional<FaultInjector::Fault> FaultInjector::take(const QByteArray& method, const QString& path)
{
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        Fault& fault = m_faults[i];
        if (!fault.method.isEmpty() && fault.method != method)
            continue;
        if (!pathMatches(fault.path, path))
            continue;
        // The copy is taken before the count drops, so the caller sees the fault as it was. At
        // times 2 the first take leaves 1 and the second removes it, while a negative count is
        // never decremented.
        const Fault used = fault;
        if (fault.times > 0 && --fault.times == 0)
            m_faults.removeAt(i);
        return used;
    }
    return std::nullopt;
}

void FaultInjector::reset()
{
    m_faults.clear();
}
