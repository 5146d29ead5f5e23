#pragma once

#include "core/platform/image_picker.h"

// Picks an image with the desktop's file dialog, offering the formats the service takes (PNG, JPEG, GIF,
// WebP).
class FileDialogImagePicker : public ImagePicker
{
public:
    QString pickImage(QWidget* parent) override;
};
