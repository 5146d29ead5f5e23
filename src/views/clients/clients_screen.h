#pragma once

#include <QWidget>

class ClientsCubit;
class ClientsView;

// The home shell's "clients" content: a fresh ClientsCubit around the shared ClientRepository (found
// above parent, with the CampaignRepository), loaded at once and shown by ClientsView.
class ClientsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ClientsScreen(QWidget* parent);
    ~ClientsScreen() override;

    ClientsCubit& cubit() const { return *m_cubit; }
    ClientsView* view() const { return m_view; }

private:
    ClientsCubit* m_cubit;
    ClientsView* m_view;
};
