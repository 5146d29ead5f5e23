#pragma once

#include <QString>

class QWidget;

// Lets the user pick an image file on disk; returns its path, or empty text when cancelled.
class ImagePicker
{
public:
    virtual ~ImagePicker() = default;
    virtual QString pickImage(QWidget* parent) = 0;
};
