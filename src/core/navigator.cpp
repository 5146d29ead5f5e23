/*
 * Keeps a stack of (screen, route name) pairs over the stacked widget: named pushes build a fresh
 * screen from the registered factory, and replaced, cleared or popped screens are removed and
 * deleted later. Every change to the top goes through show, which adds the screen to the stacked
 * widget the first time and emits routeChanged with the new top's route.
 */
#include "core/navigator.h"

Navigator::Navigator(QWidget* parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("navigator"));
}

void Navigator::addRoute(const QString& name, Factory factory)
{
    m_routes.insert(name, std::move(factory));
}

Navigator* Navigator::of(const QWidget* widget)
{
    for (QWidget* w = const_cast<QWidget*>(widget); w; w = w->parentWidget())
        if (auto* nav = qobject_cast<Navigator*>(w))
            return nav;
    return nullptr;
}

QWidget* Navigator::build(const QString& route)
{
    auto it = m_routes.constFind(route);
    // An unregistered route name ends the program through qFatal rather than returning null.
    if (it == m_routes.constEnd())
        qFatal("Unknown route %s", qPrintable(route));
    return (*it)(this);
}

void Navigator::pushNamed(const QString& route)
{
    push(build(route), route);
}

void Navigator::pushReplacementNamed(const QString& route)
{
    pushReplacement(build(route), route);
}

void Navigator::pushNamedAndRemoveAll(const QString& route)
{
    QWidget* screen = build(route);
    // The old entries are copied and cleared first, so the new screen is shown and announced
    // before any old one is discarded.
    const auto old = m_stack;
    m_stack.clear();
    m_stack.append({screen, route});
    show(screen);
    for (const auto& entry : old)
        discard(entry.first);
}

void Navigator::push(QWidget* screen, const QString& name)
{
    m_stack.append({screen, name});
    show(screen);
}

void Navigator::pushReplacement(QWidget* screen, const QString& name)
{
    // On an empty stack this is a plain push.
    QWidget* old = m_stack.isEmpty() ? nullptr : m_stack.takeLast().first;
    m_stack.append({screen, name});
    show(screen);
    if (old)
        discard(old);
}

void Navigator::pop()
{
    // The bottom screen is never popped, so top() stays non-null once anything was pushed.
    if (m_stack.size() <= 1)
        return;
    QWidget* old = m_stack.takeLast().first;
    show(m_stack.last().first);
    discard(old);
}

QString Navigator::currentRoute() const
{
    return m_stack.isEmpty() ? QString() : m_stack.last().second;
}

QWidget* Navigator::top() const
{
    return m_stack.isEmpty() ? nullptr : m_stack.last().first;
}

void Navigator::show(QWidget* screen)
{
    if (indexOf(screen) < 0)
        addWidget(screen);
    setCurrentWidget(screen);
    emit routeChanged(currentRoute());
}

void Navigator::discard(QWidget* screen)
{
    removeWidget(screen);
    screen->hide();
    // Deletion is deferred to the event loop, so the widget still exists when this returns.
    screen->deleteLater();
}
