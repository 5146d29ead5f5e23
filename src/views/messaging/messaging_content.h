#pragma once

#include <QWidget>

class MessagingCubit;
class QTabBar;
class QVBoxLayout;

// The messaging screen's content: the "Messaging" heading, the tab bar ("Send", "Bulk Send", "History")
// and the tab shown. Only the shown tab exists: switching discards the old one with everything typed in it
// and builds the new one afresh.
class MessagingContent : public QWidget
{
    Q_OBJECT
public:
    enum Tab
    {
        Send,
        BulkSend,
        History
    };

    MessagingContent(MessagingCubit& cubit, QWidget* parent);

    QTabBar* tabBar() const { return m_tabs; }
    // The tab shown now (a SendSmsTab, BulkSmsTab or MessageHistoryTab).
    QWidget* currentTab() const { return m_current; }
    void showTab(Tab tab);

private:
    QWidget* buildHeading();
    void rebuild(int index);

    MessagingCubit* m_cubit;
    QTabBar* m_tabs;
    QVBoxLayout* m_tabArea;
    QWidget* m_current = nullptr;
};
