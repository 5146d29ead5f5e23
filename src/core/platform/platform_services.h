#pragma once

#include <memory>

class Clipboard;
class UrlOpener;
class ImagePicker;
class CredentialStore;
class PreferencesStore;

// Registry of the platform plug-ins. The runner registers the real ones; tests register fakes.
// A service nobody registered falls back to the default desktop implementation on first use.
class PlatformServices
{
public:
    static Clipboard& clipboard();
    static UrlOpener& urlOpener();
    static ImagePicker& imagePicker();
    static CredentialStore& credentialStore();
    static PreferencesStore& preferences();

    static void registerClipboard(std::unique_ptr<Clipboard> service);
    static void registerUrlOpener(std::unique_ptr<UrlOpener> service);
    static void registerImagePicker(std::unique_ptr<ImagePicker> service);
    static void registerCredentialStore(std::unique_ptr<CredentialStore> service);
    static void registerPreferences(std::unique_ptr<PreferencesStore> service);
};
