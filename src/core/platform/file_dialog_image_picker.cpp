/*
 * Shows the desktop's open-file dialog, filtered by image extension; cancelling gives an empty
 * path.
 */
#include "core/platform/file_dialog_image_picker.h"

#include <QFileDialog>

QString FileDialogImagePicker::pickImage(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Choose an image"), QString(),
                                        QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp)"));
}
