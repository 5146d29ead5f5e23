/*
 * Drives a QCoro task to its end from plain synchronous test code. A wrapper coroutine awaits the
 * task, stores its result or exception, and sets a flag, while the caller spins the event loop
 * until that flag is set or the time limit passes. The two overloads differ only in whether a
 * value is returned.
 */
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <qcorotask.h>

#include <exception>
#include <optional>

// Runs a task to completion on the event loop (tests only); rethrows its error.
template <typename T> T awaitTask(QCoro::Task<T>&& task, int timeoutMs = 20000)
{
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            result.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    // The wrapper's task is kept in started so that the coroutine lives while the loop waits on
    // it.
    auto started = runner();
    QDeadlineTimer deadline(timeoutMs);
    // Each processEvents call waits at most 50 ms for events, so the deadline is checked at least
    // that often.
    while (!done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    if (!done)
        qFatal("task did not finish within %d ms", timeoutMs);
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

inline void awaitTask(QCoro::Task<>&& task, int timeoutMs = 20000)
{
    std::exception_ptr error;
    bool done = false;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    auto started = runner();
    QDeadlineTimer deadline(timeoutMs);
    while (!done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    if (!done)
        qFatal("task did not finish within %d ms", timeoutMs);
    if (error)
        std::rethrow_exception(error);
}
