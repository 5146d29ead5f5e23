#pragma once

#include <QWidget>

class CustomersView;
class UsersCubit;

// The home shell's "customers" content (administrators): a fresh UsersCubit around a UserRepository over the
// session's service client (found above parent), loaded at once and shown by CustomersView.
class CustomersScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CustomersScreen(QWidget* parent);
    ~CustomersScreen() override;

    UsersCubit& cubit() const { return *m_cubit; }
    CustomersView* view() const { return m_view; }

private:
    UsersCubit* m_cubit;
    CustomersView* m_view;
};
