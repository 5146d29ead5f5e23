#pragma once

#include <QWidget>

class ClientFinderCubit;
class ClientsCubit;
class ClientsView;
class SegmentsCubit;

// The home shell's "clients" content: a fresh ClientsCubit around the shared ClientRepository (found
// above parent, with the CampaignRepository), loaded at once and shown by ClientsView; the finder over its
// list and the signed-in account's saved segments (kept per service address and account).
class ClientsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ClientsScreen(QWidget* parent);
    ~ClientsScreen() override;

    ClientsCubit& cubit() const { return *m_cubit; }
    ClientsView* view() const { return m_view; }
    ClientFinderCubit& finder() const { return *m_finder; }
    SegmentsCubit& segments() const { return *m_segments; }

private:
    ClientsCubit* m_cubit;
    ClientFinderCubit* m_finder;
    SegmentsCubit* m_segments;
    ClientsView* m_view;
};
