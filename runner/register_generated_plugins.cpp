#include "register_generated_plugins.h"

#include "core/platform/desktop_clipboard.h"
#include "core/platform/desktop_url_opener.h"
#include "core/platform/file_dialog_image_picker.h"
#include "core/platform/keychain_credential_store.h"
#include "core/platform/platform_services.h"
#include "core/platform/session_scope.h"
#include "core/platform/settings_preferences_store.h"

#include <QDebug>

#include <exception>
#include <functional>
#include <memory>

namespace {
// Each registration is guarded on its own: a failure is reported and the next one runs.
void guarded(const char* name, const std::function<void()>& registration)
{
    try {
        registration();
    } catch (const std::exception& e) {
        qWarning("Could not register the %s plug-in: %s", name, e.what());
    }
}
} // namespace

void RegisterGeneratedPlugins()
{
    guarded("clipboard", [] { PlatformServices::registerClipboard(std::make_unique<DesktopClipboard>()); });
    guarded("url opener", [] { PlatformServices::registerUrlOpener(std::make_unique<DesktopUrlOpener>()); });
    guarded("image picker",
            [] { PlatformServices::registerImagePicker(std::make_unique<FileDialogImagePicker>()); });
    // The session belongs to the configured service: another address gets its own keyring entry and
    // preferences file, so a token is never sent to a service that did not issue it.
    const SessionScope scope = SessionScope::current();
    if (!scope.isDefault())
        qInfo("Session kept apart for the service at %s", qPrintable(scope.serviceAddress()));
    guarded("credential store", [&scope] {
        PlatformServices::registerCredentialStore(std::make_unique<KeychainCredentialStore>(scope));
    });
    guarded("preferences", [&scope] {
        PlatformServices::registerPreferences(std::make_unique<SettingsPreferencesStore>(scope));
    });
}
