#pragma once

#include "models/template.h"

#include <QList>
#include <QString>
#include <QStringList>

// The templates view's tabs and search: which loaded templates a tab and a query keep, and the tab counts.
class TemplateFilter
{
public:
    // "All", "Email", "SMS", "WhatsApp"; a tab other than "All" keeps the templates of exactly its type.
    static QStringList tabNames();
    // Tab 0 keeps every template; then, with a query, the templates whose lower-cased name or slug contains
    // the lower-cased query. The service's order is kept.
    static QList<Template> apply(const QList<Template>& templates, int tab, const QString& query);
    // The templates of a tab, ignoring any query.
    static int count(const QList<Template>& templates, int tab);
    // "All(12)": the tab's name with its count, no space.
    static QString tabLabel(int tab, int count);

private:
    static bool inTab(const Template& t, int tab);
};
