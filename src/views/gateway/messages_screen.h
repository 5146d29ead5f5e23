#pragma once

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <qcorotask.h>

class GatewayCubit;
class QScrollArea;
class QScrollBar;
class QStackedWidget;
class QVBoxLayout;

// A device's message log as a full page over the home shell (push it on the Navigator; the back arrow pops
// it). Starts from page 1 and loads the next page of 20 whenever the list is scrolled to within 200 pixels
// of its end, as long as the last page was full. Uses the gateway screen's GatewayCubit.
class MessagesScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLoadMoreDistance = 200;

    MessagesScreen(GatewayCubit& cubit, qint64 deviceId, const QString& deviceName, QWidget* parent);

    // Loads the next page unless a load is running.
    QCoro::Task<> loadMessages();

    const QList<QJsonObject>& messages() const { return m_messages; }
    int nextPage() const { return m_nextPage; }
    bool isLoading() const { return m_loading; }
    bool hasMorePages() const { return m_hasMore; }
    QScrollBar* scrollBar() const;

private:
    void onScroll(int position);
    void appendCards(const QList<QJsonObject>& page);
    void render();

    QPointer<GatewayCubit> m_cubit;
    qint64 m_deviceId;
    QList<QJsonObject> m_messages;
    int m_nextPage = 1;
    bool m_loading = false;
    bool m_hasMore = true;

    QStackedWidget* m_body = nullptr;
    QWidget* m_progressPage = nullptr;
    QWidget* m_emptyPage = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QWidget* m_moreRow = nullptr;
};
