#pragma once

#include "models/device_model.h"
#include "models/sms_model.h"

#include <QList>
#include <QWidget>

class MessageHistoryModel;
class MessagingCubit;
class QListView;
class QStackedWidget;

// The "History" tab: the chosen device's recent messages, a progress indicator while they load, "No
// messages yet" without any. Asks for the history right after it is built (in the next turn of the event
// loop), so every return to the tab reloads it. Shows no errors of its own.
class MessageHistoryTab : public QWidget
{
    Q_OBJECT
public:
    MessageHistoryTab(MessagingCubit& cubit, QWidget* parent);

    QListView* list() const { return m_list; }
    MessageHistoryModel* model() const { return m_model; }
    // The page shown: "progress", "empty" or "list".
    QString currentPage() const;

private:
    void render();

    MessagingCubit* m_cubit;
    QStackedWidget* m_pages;
    QWidget* m_progress;
    QWidget* m_empty;
    QListView* m_list;
    MessageHistoryModel* m_model;
    QList<SmsModel> m_shownMessages;
    QList<DeviceModel> m_shownDevices;
};
