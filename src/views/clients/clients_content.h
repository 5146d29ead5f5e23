#pragma once

#include "blocs/clients/clients_state.h"

#include <QWidget>

class CardPanel;
class ClientsTable;
class ClientsTableModel;
class QLabel;
class QStackedLayout;

// What stands below the clients header for each state: nothing (initial), a centred progress indicator
// (loading), "Error: " and the message, "No clients available", or the table in a white panel.
class ClientsContent : public QWidget
{
    Q_OBJECT
public:
    explicit ClientsContent(QWidget* parent = nullptr);

    void render(const ClientsState& state);

    ClientsTable* table() const { return m_table; }
    ClientsTableModel* model() const { return m_model; }
    // The page shown: "initial", "loading", "error", "empty" or "table" (its objectName).
    QString currentPage() const;
    QString messageText() const;

private:
    QWidget* centred(QWidget* child, const QString& name, Qt::Alignment alignment);

    QStackedLayout* m_pages;
    QWidget* m_initial;
    QWidget* m_loading;
    QWidget* m_message;
    QLabel* m_messageLabel;
    CardPanel* m_panel;
    ClientsTableModel* m_model;
    ClientsTable* m_table;
};
