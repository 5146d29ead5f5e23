/*
 * Keeps listeners per event type, each under its own id, and delivers a fired event in a queued
 * call: post records the ids of the type's listeners at that moment, and deliver later looks each
 * id up again before calling it. EventSubscription holds the bus through a QPointer along with the
 * id, so cancelling after the bus is gone does nothing.
 */
#include "core/event_bus.h"

#include <QMetaObject>

EventSubscription::EventSubscription(EventBus* bus, quint64 id) : m_bus(bus), m_id(id) {}

void EventSubscription::cancel()
{
    if (m_bus)
        m_bus->unsubscribe(m_id);
    // Ids start at 1, so a zeroed subscription matches no listener and reads as inactive.
    m_id = 0;
}

bool EventSubscription::isActive() const
{
    return m_bus && m_id != 0 && m_bus->isSubscribed(m_id);
}

EventSubscription EventBus::onText(QObject* context, std::function<void(const QString&)> listener)
{
    return subscribe(
        std::type_index(typeid(QString)), context,
        [listener = std::move(listener)](const std::any& e) { listener(std::any_cast<const QString&>(e)); });
}

void EventBus::fireText(const QString& text)
{
    post(std::type_index(typeid(QString)), std::any(text));
}

EventSubscription EventBus::subscribe(std::type_index type, QObject* context,
                                      std::function<void(const std::any&)> cb)
{
    const quint64 id = m_nextId++;
    // hasContext tells a listener given no context apart from one whose context has since been
    // destroyed.
    m_listeners[type].append(Listener{id, QPointer<QObject>(context), context != nullptr, std::move(cb)});
    return EventSubscription(this, id);
}

bool EventBus::isSubscribed(quint64 id) const
{
    for (const auto& list : m_listeners)
        for (const auto& l : list)
            if (l.id == id)
                return true;
    return false;
}

void EventBus::unsubscribe(quint64 id)
{
    for (auto& list : m_listeners)
        list.removeIf([id](const Listener& l) { return l.id == id; });
}

void EventBus::post(std::type_index type, std::any event)
{
    // Listeners added after this call never see this event, as only the current ids travel with
    // it.
    QList<quint64> ids;
    for (const auto& l : m_listeners.value(type))
        ids.append(l.id);
    if (ids.isEmpty())
        return;
    QMetaObject::invokeMethod(
        this, [this, type, ids, event = std::move(event)]() { deliver(type, ids, event); },
        Qt::QueuedConnection);
}

void EventBus::deliver(std::type_index type, const QList<quint64>& ids, const std::any& event)
{
    for (quint64 id : ids) {
        // Look the listener up again: an earlier listener may have cancelled it.
        const auto& list = m_listeners.value(type);
        auto it = std::find_if(list.cbegin(), list.cend(), [id](const Listener& l) { return l.id == id; });
        if (it == list.cend())
            continue;
        // A destroyed context drops its listener here, at the first delivery after the
        // destruction.
        if (it->hasContext && !it->context) {
            unsubscribe(id);
            continue;
        }
        auto callback = it->callback; // copy: the listener may unsubscribe itself
        callback(event);
    }
}
