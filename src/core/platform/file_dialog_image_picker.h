#pragma once

#include "core/platform/image_picker.h"

// Picks an image with the desktop's file dialog, image files only.
class FileDialogImagePicker : public ImagePicker
{
public:
    QString pickImage(QWidget* parent) override;
};
