#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// Faults switched on by tests through the control route. A fault names a path (relative
// to the API base like "clients", or absolute like "/webhook-api.html"; a trailing "*"
// matches every path with that prefix), an optional method, a kind and how many answers
// it spoils ("times", default 1; a negative number means until reset).
//
// Kinds: "slow" (answer after delay_ms), "html500" (500 with an HTML page),
// "empty503" (503, empty body), "truncated" (200, the JSON cut in half),
// "unauthorized" (401), "trickle" (headers at once, then one body byte every delay_ms),
// "hang" (never answer), "drop_after" (the request is carried out, e.g. the SMS stored,
// then the connection is closed after the answer's head, before its body).
class FaultInjector
{
public:
    struct Fault
    {
        QString path;
        QByteArray method; // empty: any method
        QString kind;
        int delayMs = 0;
        int times = 1;
    };

    // Adds a fault from its JSON description; false with a message when it is invalid.
    bool add(const QJsonObject& details, QString* error);
    // The fault that applies to this request, counted as used; nothing when none.
    std::optional<Fault> take(const QByteArray& method, const QString& path);
    void reset();
    int count() const { return int(m_faults.size()); }

    static QStringList kinds();

private:
    static bool pathMatches(const QString& pattern, const QString& path);
    QList<Fault> m_faults;
};
