/*
 * Lets only valid http and https addresses with a host reach the desktop's URL handler; open
 * applies canOpen first.
 */
#include "core/platform/desktop_url_opener.h"

#include <QDesktopServices>

bool DesktopUrlOpener::canOpen(const QUrl& url) const
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool DesktopUrlOpener::open(const QUrl& url)
{
    return canOpen(url) && QDesktopServices::openUrl(url);
}
