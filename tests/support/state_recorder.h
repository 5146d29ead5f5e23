#pragma once

#include "core/cubit.h"

#include <QList>
#include <QObject>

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

    QList<State> states;

private:
    QMetaObject::Connection m_connection;
};
