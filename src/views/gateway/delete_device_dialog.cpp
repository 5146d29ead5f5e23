/*
 * Builds a modal confirmation dialog for deleting one device. It shows a title, a question that
 * quotes the device name, and two buttons. "Cancel" rejects the dialog and "Delete" accepts it, so
 * the caller decides what to do from the dialog's result.
 */
#include "views/gateway/delete_device_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DeleteDeviceDialog::DeleteDeviceDialog(const QString& deviceName, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("deleteDeviceDialog"));
    setWindowTitle(QStringLiteral("Delete Device"));
    setModal(true);
    // The rule is scoped to this object name, so the white background is not inherited by the
    // labels and buttons inside.
    setStyleSheet(QStringLiteral("#deleteDeviceDialog { background: white; }"));
    setMinimumWidth(400);
    setMaximumWidth(480);

    auto* title = new QLabel(QStringLiteral("Delete Device"), this);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; color: #212121;"));
    // Plain text format makes a name containing markup characters appear exactly as typed, inside
    // the quotes.
    auto* text = new QLabel(QStringLiteral("Are you sure you want to delete \"") + deviceName +
                                QStringLiteral("\"? This action cannot be undone."),
                            this);
    text->setObjectName(QStringLiteral("confirmText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("font-size: 14px; color: #424242;"));

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    cancel->setStyleSheet(
        QStringLiteral("QPushButton { border: none; color: #1E88E5; font-weight: 600; padding: 8px 16px; } "
                       "QPushButton:hover { background: #E3F2FD; border-radius: 6px; }"));
    auto* remove = new QPushButton(QStringLiteral("Delete"), this);
    remove->setObjectName(QStringLiteral("confirmDeleteButton"));
    remove->setAccessibleName(QStringLiteral("Delete"));
    remove->setStyleSheet(
        QStringLiteral("QPushButton { border: none; color: white; background: #D32F2F; font-weight: 600; "
                       "padding: 8px 16px; border-radius: 6px; } "
                       "QPushButton:hover { background: #B71C1C; }"));
    // Neither button becomes the dialog's default, so pressing Enter does not trigger "Delete".
    // Escape still rejects the dialog through QDialog's own handling.
    cancel->setAutoDefault(false);
    remove->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(remove, &QPushButton::clicked, this, &QDialog::accept);

    // The leading stretch pushes both buttons to the right edge, with "Delete" last.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(remove);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addLayout(buttons);
}
