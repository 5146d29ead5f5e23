#pragma once

#include <QObject>

#include <any>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

class QWidget;

// Objects provided to every widget below the one that owns this registry, looked up by type.
// Entries are either borrowed (owned elsewhere, e.g. the repositories) or created at first lookup.
class ProvidedObjects : public QObject
{
    Q_OBJECT
public:
    // Attaches a registry to owner; widgets below owner find its entries.
    explicit ProvidedObjects(QWidget* owner);
    ~ProvidedObjects() override;

    template <typename T> void provide(T& object)
    {
        m_entries[std::type_index(typeid(T))] = Entry{&object, nullptr, {}, {}};
    }

    // Creates the object at the first lookup; it is destroyed with the registry (after onDestroy, if given).
    template <typename T>
    void provideLazy(std::function<std::unique_ptr<T>()> factory, std::function<void(T&)> onDestroy = {})
    {
        Entry e;
        e.factory = [factory = std::move(factory)]() -> std::shared_ptr<void> {
            return std::shared_ptr<T>(factory());
        };
        if (onDestroy)
            e.onDestroy = [onDestroy](void* p) { onDestroy(*static_cast<T*>(p)); };
        m_entries[std::type_index(typeid(T))] = std::move(e);
    }

    template <typename T> T* find() { return static_cast<T*>(lookup(std::type_index(typeid(T)))); }

    // The nearest provided T above (or at) widget; aborts with a clear message when none is provided.
    template <typename T> static T& of(const QWidget* widget)
    {
        return *static_cast<T*>(lookupFrom(widget, std::type_index(typeid(T)), typeid(T).name()));
    }

    template <typename T> static T* maybeOf(const QWidget* widget)
    {
        return static_cast<T*>(lookupFrom(widget, std::type_index(typeid(T)), nullptr));
    }

private:
    struct Entry
    {
        void* object = nullptr;
        std::shared_ptr<void> owned;
        std::function<std::shared_ptr<void>()> factory;
        std::function<void(void*)> onDestroy;
    };

    void* lookup(std::type_index type);
    static void* lookupFrom(const QWidget* widget, std::type_index type, const char* nameIfRequired);

    std::unordered_map<std::type_index, Entry> m_entries;
};
