#pragma once

#include <QWidget>

class CardListView;
class ListStatePages;
class QLabel;
class QPushButton;
class ShortUrlListModel;
class ShortUrlsCubit;

// The short links: the title and "Create Short URL" over the list of the state holder's state (a progress
// indicator, "Error: " and the message, "No URLs yet", or the link cards). Every error the state holder
// publishes also shows in a red message bar.
class ShortUrlsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ShortUrlsScreen(QWidget* parent);
    ~ShortUrlsScreen() override;

    ShortUrlsCubit& cubit() const { return *m_cubit; }
    CardListView* list() const { return m_list; }
    ShortUrlListModel* model() const { return m_model; }
    ListStatePages* body() const { return m_body; }
    QLabel* messageLabel() const;
    QPushButton* createButton() const { return m_create; }

    void showCreateDialog();
    void copyLink(int row);
    void confirmDelete(int row);

private:
    void render();
    void copyText(const QString& link);
    void confirmDeleteUrl(qint64 id);
    void showMenu(int row, const QPoint& globalPos);

    ShortUrlsCubit* m_cubit;
    QPushButton* m_create;
    ListStatePages* m_body;
    ShortUrlListModel* m_model;
    CardListView* m_list;
};
