/*
 * Sets the process-wide application names and version, and ends the application when its last
 * window closes.
 */
#include "app_delegate.h"

#include <QApplication>

void AppDelegate::apply(QApplication& app)
{
    app.setQuitOnLastWindowClosed(true);
    app.setApplicationName(QStringLiteral("tavri_sms"));
    app.setOrganizationName(QStringLiteral("Tavri"));
    app.setApplicationDisplayName(QStringLiteral("Tavri SMS"));
    // TAVRI_VERSION must be a string literal defined at build time.
    app.setApplicationVersion(QStringLiteral(TAVRI_VERSION));
    app.setDesktopFileName(QStringLiteral("com.tavrisms.TavriSms"));
}
