#pragma once

#include "blocs/customers/users_state.h"

#include <QWidget>

class CustomerListModel;
class CustomerListView;
class CustomersHeader;
class QLabel;
class QStackedLayout;

// What the customers screen shows for each state: nothing (initial), a centred progress indicator
// (loading), "Error: " and the message, or the heading row above "No customers found" or the cards. The
// heading's filter and sort apply to the loaded list without a request, and survive a failed load.
class CustomersContent : public QWidget
{
    Q_OBJECT
public:
    explicit CustomersContent(QWidget* parent = nullptr);

    void render(const UsersState& state);

    CustomersHeader* header() const { return m_header; }
    CustomerListModel* model() const { return m_model; }
    CustomerListView* list() const { return m_list; }
    // The page shown: "initial", "loading", "error", "empty" or "list".
    QString currentPage() const;
    QString messageText() const;

private:
    QWidget* centred(QWidget* child, const QString& name);
    void showRows();

    QStackedLayout* m_pages;
    QWidget* m_initial;
    QWidget* m_loading;
    QWidget* m_error;
    QLabel* m_errorLabel;
    QWidget* m_loaded;
    CustomersHeader* m_header;
    QStackedLayout* m_rows;
    QLabel* m_empty;
    CustomerListModel* m_model;
    CustomerListView* m_list;
};
