#pragma once

#include <qcorotask.h>

class MyApp;
class QMainWindow;

// The library's entry point: opens the session store, creates the session's objects (AppSession: event bus,
// service client, repositories; they live for the run), and installs the root view in window without moving
// or resizing it.
class AppMain
{
public:
    static QCoro::Task<MyApp*> run(QMainWindow* window);
};
