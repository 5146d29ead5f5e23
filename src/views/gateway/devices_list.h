#pragma once

#include "models/device_model.h"

#include <QPointer>
#include <QStackedWidget>

class DeviceCard;
class FlowLayout;
class GatewayCubit;
class QLabel;
class QScrollArea;

// The gateway screen's device list, drawn from the state of its GatewayCubit: the error with "Retry", the
// empty list texts, or a vertically scrolling flow of device cards; nothing in the other states.
// Switching a card's status or deleting a device (after confirmation) goes to the state holder; the other
// two card actions are reported.
class DevicesList : public QStackedWidget
{
    Q_OBJECT
public:
    DevicesList(GatewayCubit& cubit, QWidget* parent);

    // The cards shown, in the list's order.
    QList<DeviceCard*> cards() const;

signals:
    void messagesRequested(const DeviceModel& device);
    void sendSmsRequested(const DeviceModel& device);

private:
    void render();
    QWidget* buildErrorPage();
    QWidget* buildEmptyPage();
    void showCards(const QList<DeviceModel>& devices);
    void confirmDelete(const DeviceModel& device);

    QPointer<GatewayCubit> m_cubit;
    QWidget* m_blankPage = nullptr;
    QWidget* m_errorPage = nullptr;
    QLabel* m_errorText = nullptr;
    QWidget* m_emptyPage = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_cardsHost = nullptr;
    FlowLayout* m_flow = nullptr;
};
