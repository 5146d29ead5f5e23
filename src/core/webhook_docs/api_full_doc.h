#pragma once

#include <QList>
#include <QString>

struct Template;

// The whole webhook documentation as plain text (what "Copy all" puts on the clipboard).
class ApiFullDoc
{
public:
    // A heading, the base address and the authentication line, then per template its heading, its slug (when
    // it has one) and its request snippet. Every line, the last included, ends with a line feed.
    static QString buildFullDoc(const QList<Template>& templates);
    static QString buildFullDoc(const QList<Template>& templates, const QString& webAddress);
};
