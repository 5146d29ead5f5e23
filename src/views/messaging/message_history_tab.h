#pragma once

#include "models/device_model.h"
#include "models/sms_model.h"

#include <QList>
#include <QWidget>
#include <qcorotask.h>

class DeviceSelector;
class MessageHistoryModel;
class MessagingCubit;
class RecipientDirectoryCubit;
class QListView;
class QPushButton;
class QStackedWidget;

// The "History" tab: the device selector, the chosen device's recent messages (each named after the client
// whose number it is), a progress indicator while they load, "No messages yet" without any. Asks for the
// history right after it is built (in the next turn of the event loop), so every return to the tab reloads
// it, and again whenever the user chooses another device here. Shows no errors of its own.
class MessageHistoryTab : public QWidget
{
    Q_OBJECT
public:
    MessageHistoryTab(MessagingCubit& cubit, QWidget* parent);

    QListView* list() const { return m_list; }
    MessageHistoryModel* model() const { return m_model; }
    DeviceSelector* deviceSelector() const { return m_devices; }
    // The page shown: "progress", "empty" or "list".
    QString currentPage() const;
    // Writes the history shown (device, number, text, status, time) to a CSV file.
    QCoro::Task<> exportHistory(QString path, bool withByteOrderMark);
    QPushButton* exportButton() const { return m_exportButton; }

private:
    void render();
    void showExportDialog();

    MessagingCubit* m_cubit;
    RecipientDirectoryCubit* m_directory;
    DeviceSelector* m_devices;
    QStackedWidget* m_pages;
    QWidget* m_progress;
    QWidget* m_empty;
    QListView* m_list;
    MessageHistoryModel* m_model;
    QPushButton* m_exportButton;
    QList<SmsModel> m_shownMessages;
    QList<DeviceModel> m_shownDevices;
};
