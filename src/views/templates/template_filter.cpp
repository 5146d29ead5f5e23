/*
 * Stateless helpers for the templates view's tabs and search. Tab indexes map onto tabNames: index
 * 0 or any negative index keeps every template, and any other index keeps templates whose type
 * equals that tab's name. apply adds a case-insensitive name or slug search on top of the tab, and
 * count and tabLabel give the figures for the tab titles.
 */
#include "views/templates/template_filter.h"

QStringList TemplateFilter::tabNames()
{
    return {QStringLiteral("All"), QStringLiteral("Email"), QStringLiteral("SMS"),
            QStringLiteral("WhatsApp")};
}

bool TemplateFilter::inTab(const Template& t, int tab)
{
    return tab <= 0 || t.type == tabNames().value(tab);
}

QList<Template> TemplateFilter::apply(const QList<Template>& templates, int tab, const QString& query)
{
    const QString needle = query.toLower();
    QList<Template> out;
    for (const Template& t : templates) {
        if (!inTab(t, tab))
            continue;
        // An empty query skips the text test. A template without a slug is matched on its name
        // alone.
        if (!needle.isEmpty() && !t.name.toLower().contains(needle) &&
            !(t.slug && t.slug->toLower().contains(needle)))
            continue;
        out.append(t);
    }
    return out;
}

int TemplateFilter::count(const QList<Template>& templates, int tab)
{
    return int(std::count_if(templates.begin(), templates.end(),
                             [tab](const Template& t) { return inTab(t, tab); }));
}

QString TemplateFilter::tabLabel(int tab, int count)
{
    // For example, tabLabel(2, 5) gives "SMS(5)".
    return tabNames().value(tab) + QLatin1Char('(') + QString::number(count) + QLatin1Char(')');
}
