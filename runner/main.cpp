#include "app_delegate.h"
#include "command_line.h"
#ifdef TAVRI_DEV_HOOKS
#include "dev_hooks.h"
#endif
#include "main_window.h"
#include "register_generated_plugins.h"

#include "app_main.h"
#include "core/platform/instance_lock.h"
#include "core/platform/session_scope.h"
#include "core/platform/window_settings.h"
#include "widgets/window_memory.h"
#include "widgets/window_raise.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (const auto exitCode = CommandLine::handle(arguments))
        return *exitCode;

    QApplication app(argc, argv);
    AppDelegate::apply(app);
    // One window per user and service address: a second launch brings the first forward and ends.
    InstanceLock instance(InstanceLock::serverNameFor(SessionScope::current().serviceAddress()));
    if (!instance.acquire())
        return 0;
    MainWindow window;
    QObject::connect(&instance, &InstanceLock::activationRequested, &window,
                     [&window] { raiseWindow(&window); });
    WindowMemory::attach(&window, WindowSettings::current());
    RegisterGeneratedPlugins();
    window.show();
    AppMain::run(&window);
#ifdef TAVRI_DEV_HOOKS
    // Installed last, so their application-wide filter is asked first: quitting right after the first frame
    // comes before the work the application starts once that frame is on screen.
    DevHooks::install(&window);
#endif
    return app.exec();
}
