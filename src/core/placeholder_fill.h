#pragma once

#include <QString>
#include <QStringList>

// The placeholders of the template selector: any run of characters other than "}" between "{{" and "}}"
// (so "{{first name}}", "{{#items}}" and "{{/items}}" all count). The webhook documentation reads a stricter
// grammar of its own.
class PlaceholderFill
{
public:
    // The distinct placeholder names of message, in order of first appearance.
    static QStringList extract(const QString& message);

    // message with every "{{name}}" replaced by the value at the same index, one name after the other in
    // list order: a value holding a later placeholder gets filled again when that placeholder's turn comes.
    // A name without a value is replaced by nothing.
    static QString fill(const QString& message, const QStringList& names, const QStringList& values);

    // The label of a placeholder's field: "_" as spaces, upper-cased ("client_name" gives "CLIENT NAME").
    static QString label(const QString& name);
};
