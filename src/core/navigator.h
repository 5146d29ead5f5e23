#pragma once

#include <QHash>
#include <QList>
#include <QStackedWidget>

#include <functional>

// The route stack: named routes build a fresh screen each time; pushes, replacements and pops.
class Navigator : public QStackedWidget
{
    Q_OBJECT
public:
    // Builds the screen with the navigator as its parent, so it can look up provided objects at once.
    using Factory = std::function<QWidget*(QWidget* parent)>;

    explicit Navigator(QWidget* parent = nullptr);

    void addRoute(const QString& name, Factory factory);

    // The navigator that shows widget (the nearest one above it).
    static Navigator* of(const QWidget* widget);

    void pushNamed(const QString& route);
    void pushReplacementNamed(const QString& route);
    void pushNamedAndRemoveAll(const QString& route);
    void push(QWidget* screen, const QString& name = {});
    void pushReplacement(QWidget* screen, const QString& name = {});
    // Removes the top screen; does nothing when only one is left.
    void pop();

    QString currentRoute() const;
    QWidget* top() const;
    int depth() const { return int(m_stack.size()); }

signals:
    void routeChanged(const QString& route);

private:
    QWidget* build(const QString& route);
    void show(QWidget* screen);
    void discard(QWidget* screen);

    QHash<QString, Factory> m_routes;
    QList<QPair<QWidget*, QString>> m_stack;
};
