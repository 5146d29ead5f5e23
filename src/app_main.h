#pragma once

#include <qcorotask.h>

class MyApp;
class QMainWindow;

// The application's entry point: creates the session's objects (AppSession: event bus, service client,
// repositories; they live for the run) and installs the root view in window without moving or resizing it.
// The process-wide session store opens once the root view's splash screen has painted.
class AppMain
{
public:
    static QCoro::Task<MyApp*> run(QMainWindow* window);
};
