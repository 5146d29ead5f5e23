/*
 * Hands out one process-wide instance of each platform service, kept in a function-local static
 * registry. A getter returns the object in its slot, or builds the default desktop implementation
 * on first use and keeps it there; a register function replaces the slot and destroys whatever it
 * held.
 */
#include "core/platform/platform_services.h"

#include "core/platform/desktop_clipboard.h"
#include "core/platform/desktop_url_opener.h"
#include "core/platform/file_dialog_image_picker.h"
#include "core/platform/keychain_credential_store.h"
#include "core/platform/session_scope.h"
#include "core/platform/settings_preferences_store.h"

namespace {
struct Registry
{
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<UrlOpener> urlOpener;
    std::unique_ptr<ImagePicker> imagePicker;
    std::unique_ptr<CredentialStore> credentialStore;
    std::unique_ptr<PreferencesStore> preferences;
};

// Being function-local, the slots are created on the first call rather than during static
// initialisation.
Registry& registry()
{
    static Registry r;
    return r;
}

// Default is built only when the slot is empty, so registering a null pointer brings the default
// back at the next lookup.
template <typename Base, typename Default> Base& lookup(std::unique_ptr<Base>& slot)
{
    if (!slot)
        slot = std::make_unique<Default>();
    return *slot;
}
} // namespace

Clipboard& PlatformServices::clipboard()
{
    return lookup<Clipboard, DesktopClipboard>(registry().clipboard);
}
UrlOpener& PlatformServices::urlOpener()
{
    return lookup<UrlOpener, DesktopUrlOpener>(registry().urlOpener);
}
ImagePicker& PlatformServices::imagePicker()
{
    return lookup<ImagePicker, FileDialogImagePicker>(registry().imagePicker);
}
// Written out instead of using lookup because the keychain store is built for the configured
// session scope rather than default-constructed.
CredentialStore& PlatformServices::credentialStore()
{
    if (!registry().credentialStore)
        registry().credentialStore = std::make_unique<KeychainCredentialStore>(SessionScope::current());
    return *registry().credentialStore;
}
PreferencesStore& PlatformServices::preferences()
{
    return lookup<PreferencesStore, SettingsPreferencesStore>(registry().preferences);
}

// A reference a getter returned earlier points at the destroyed object once its slot is replaced,
// so services are registered before anyone looks them up.
void PlatformServices::registerClipboard(std::unique_ptr<Clipboard> s)
{
    registry().clipboard = std::move(s);
}
void PlatformServices::registerUrlOpener(std::unique_ptr<UrlOpener> s)
{
    registry().urlOpener = std::move(s);
}
void PlatformServices::registerImagePicker(std::unique_ptr<ImagePicker> s)
{
    registry().imagePicker = std::move(s);
}
void PlatformServices::registerCredentialStore(std::unique_ptr<CredentialStore> s)
{
    registry().credentialStore = std::move(s);
}
void PlatformServices::registerPreferences(std::unique_ptr<PreferencesStore> s)
{
    registry().preferences = std::move(s);
}
