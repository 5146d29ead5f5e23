/*
 * A registry of objects keyed by type and attached to a widget. A lookup climbs from a widget
 * through its parents and asks the registries each level directly owns. A lazy entry is built on
 * its first request.
 */
#include "core/provided_objects.h"

#include <QWidget>

ProvidedObjects::ProvidedObjects(QWidget* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("providedObjects"));
}

ProvidedObjects::~ProvidedObjects()
{
    // Only lazily created entries hold an owned pointer, so borrowed objects never see onDestroy.
    for (auto& [type, entry] : m_entries)
        if (entry.owned && entry.onDestroy)
            entry.onDestroy(entry.owned.get());
}

void* ProvidedObjects::lookup(std::type_index type)
{
    auto it = m_entries.find(type);
    if (it == m_entries.end())
        return nullptr;
    Entry& e = it->second;
    // If the factory returned null, object stays null and the next lookup calls the factory again.
    if (!e.object && e.factory) {
        e.owned = e.factory();
        e.object = e.owned.get();
    }
    return e.object;
}

void* ProvidedObjects::lookupFrom(const QWidget* widget, std::type_index type, const char* nameIfRequired)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // Only registries that are direct children count, so the nearest level that provides the
        // type wins.
        const auto registries = w->findChildren<ProvidedObjects*>(QString(), Qt::FindDirectChildrenOnly);
        for (ProvidedObjects* registry : registries)
            if (void* found = registry->lookup(type))
                return found;
    }
    if (nameIfRequired)
        qFatal("Nothing provides %s above this widget", nameIfRequired);
    return nullptr;
}
