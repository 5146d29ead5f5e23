#pragma once

#include "sim_request.h"
#include "sim_response.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Maps a method and a path to a handler. Patterns are absolute paths whose segments
// are literals, "{id}"-style integers (a name that is "id" or ends in "_id" matches
// decimal digits only) or "{name}" (any one segment). First registered match wins.
class SimRouter
{
public:
    enum class Access
    {
        Public,   // no token
        Session,  // a valid bearer token, also of an account awaiting approval (sign-out, deletion)
        User,     // a valid bearer token of an approved account
        Admin,    // a valid bearer token of an approved "super_admin"
        Loopback, // only from 127.0.0.1 / ::1 (test control)
    };
    using Handler = std::function<SimResponse(SimRequest&)>;

    struct Route
    {
        QByteArray method;
        QStringList segments;
        Access access;
        Handler handler;
    };

    struct Match
    {
        const Route* route = nullptr;
        bool pathKnown = false; // some route has this path, maybe with another method
        QHash<QString, QString> params;
    };

    void add(const QByteArray& method, const QString& pattern, Access access, Handler handler);
    Match match(const QByteArray& method, const QString& path) const;

private:
    static bool matchSegments(const QStringList& pattern, const QStringList& path,
                              QHash<QString, QString>* params);
    QList<Route> m_routes;
};
