#pragma once

class QApplication;

// Process-wide desktop behaviour: the application ends when its last window closes.
class AppDelegate
{
public:
    static void apply(QApplication& app);
};
