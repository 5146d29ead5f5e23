#pragma once

#include <QObject>

#include <utility>

// Non-template part of every state holder: the change signal and the closed flag.
class CubitBase : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool isClosed() const { return m_closed; }
    // After close nothing is published any more; owners call it when their screen goes away.
    void close() { m_closed = true; }

signals:
    void changed();

protected:
    bool m_closed = false;
};

// A state holder: the current immutable state, published only when it differs by content.
template <typename State> class Cubit : public CubitBase
{
public:
    explicit Cubit(State initial, QObject* parent = nullptr) : CubitBase(parent), m_state(std::move(initial))
    {
    }

    const State& state() const { return m_state; }

protected:
    // Returns whether the state was published (false when closed or equal to the current one).
    bool publish(State next)
    {
        if (m_closed)
            return false;
        if (!m_publishEqualStates && next == m_state)
            return false;
        m_state = std::move(next);
        emit changed();
        return true;
    }

    // Some screens react to every publication (a repeated "copied" state, for example).
    void setPublishEqualStates(bool on) { m_publishEqualStates = on; }

private:
    State m_state;
    bool m_publishEqualStates = false;
};
