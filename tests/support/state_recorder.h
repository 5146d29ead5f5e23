#pragma once

#include "core/cubit.h"

#include <QList>
#include <QObject>
#include <QStringList>

// Records every state a state holder publishes, in order (for "publishes [loading, error]" checks).
template <typename State> class StateRecorder
{
public:
    explicit StateRecorder(Cubit<State>& cubit)
    {
        m_connection =
            QObject::connect(&cubit, &CubitBase::changed, [this, &cubit] { states.append(cubit.state()); });
    }
    ~StateRecorder() { QObject::disconnect(m_connection); }
    StateRecorder(const StateRecorder&) = delete;
    StateRecorder& operator=(const StateRecorder&) = delete;

    // The recorded states, each as text (for QCOMPARE against a list of expected lines).
    template <typename Describe> QStringList described(Describe describe) const
    {
        QStringList out;
        for (const State& state : states)
            out << describe(state);
        return out;
    }

    QList<State> states;

private:
    QMetaObject::Connection m_connection;
};
