#include "register_generated_plugins.h"

#include "core/platform/desktop_clipboard.h"
#include "core/platform/desktop_url_opener.h"
#include "core/platform/file_dialog_image_picker.h"
#include "core/platform/keychain_credential_store.h"
#include "core/platform/platform_services.h"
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
    guarded("credential store",
            [] { PlatformServices::registerCredentialStore(std::make_unique<KeychainCredentialStore>()); });
    guarded("preferences",
            [] { PlatformServices::registerPreferences(std::make_unique<SettingsPreferencesStore>()); });
}
