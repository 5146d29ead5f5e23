#pragma once

// Registers the desktop implementations of the platform services the App library looks up.
void RegisterGeneratedPlugins();
