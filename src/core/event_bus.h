#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <any>
#include <functional>
#include <typeindex>

class EventBus;

// A listener registration; cancel() stops further deliveries (pending ones included).
class EventSubscription
{
public:
    EventSubscription() = default;
    EventSubscription(EventBus* bus, quint64 id);
    void cancel();
    bool isActive() const;

private:
    QPointer<EventBus> m_bus;
    quint64 m_id = 0;
};

// The application event bus: broadcast by event type, delivered in a later turn of the event loop.
class EventBus : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Listens for events of type E. Deliveries stop when context is destroyed or the subscription cancelled.
    template <typename E> EventSubscription on(QObject* context, std::function<void(const E&)> listener)
    {
        return subscribe(
            std::type_index(typeid(E)), context,
            [listener = std::move(listener)](const std::any& e) { listener(std::any_cast<const E&>(e)); });
    }

    // Listens for plain text events.
    EventSubscription onText(QObject* context, std::function<void(const QString&)> listener);

    // Posts an event to the listeners of its type that exist now; they run later, never inside this call.
    template <typename E> void fire(const E& event) { post(std::type_index(typeid(E)), std::any(event)); }

    void fireText(const QString& text);

    bool isSubscribed(quint64 id) const;
    void unsubscribe(quint64 id);

private:
    struct Listener
    {
        quint64 id;
        QPointer<QObject> context;
        bool hasContext;
        std::function<void(const std::any&)> callback;
    };

    EventSubscription subscribe(std::type_index type, QObject* context,
                                std::function<void(const std::any&)> cb);
    void post(std::type_index type, std::any event);
    void deliver(std::type_index type, const QList<quint64>& ids, const std::any& event);

    QHash<std::type_index, QList<Listener>> m_listeners;
    quint64 m_nextId = 1;
};
