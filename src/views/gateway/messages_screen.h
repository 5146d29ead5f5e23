#pragma once

#include <QWidget>
#include <qcorotask.h>

class DeviceMessageListModel;
class DeviceMessagesCubit;
class GatewayCubit;
class QListView;
class QPushButton;
class QScrollBar;
class QStackedWidget;

// A device's message log as a full page over the home shell (push it on the Navigator; the back arrow pops
// it). Starts from page 1 and loads the next page of 20 whenever the list is scrolled to within 200 pixels
// of its end, as long as the last page was full. Reads the pages through its DeviceMessagesCubit, around
// the gateway screen's GatewayCubit; the list is a view over a model, each message drawn as a card.
class MessagesScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLoadMoreDistance = 200;

    MessagesScreen(GatewayCubit& cubit, qint64 deviceId, const QString& deviceName, QWidget* parent);

    // Reads the pages not read yet, then writes the whole log to a CSV file.
    QCoro::Task<> exportMessages(QString path, bool withByteOrderMark);
    QPushButton* exportButton() const { return m_exportButton; }

    // Loads the next page unless a load is running; a failure shows in the message bar.
    QCoro::Task<> loadMessages();

    DeviceMessagesCubit& cubit() const { return *m_cubit; }
    int nextPage() const;
    bool isLoading() const;
    bool hasMorePages() const;
    QScrollBar* scrollBar() const;
    QListView* list() const { return m_list; }
    DeviceMessageListModel* model() const { return m_model; }

private:
    void onScroll(int position);
    void render();
    void showExportDialog();

    DeviceMessagesCubit* m_cubit;
    QStackedWidget* m_body = nullptr;
    QWidget* m_progressPage = nullptr;
    QWidget* m_emptyPage = nullptr;
    QListView* m_list = nullptr;
    DeviceMessageListModel* m_model = nullptr;
    QPushButton* m_exportButton = nullptr;
    QString m_deviceName;
};
