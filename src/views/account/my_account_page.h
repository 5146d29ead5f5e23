#pragma once

#include "blocs/plans/my_account_state.h"

#include <QList>
#include <QWidget>

#include <optional>

class AccountPlanCard;
class CurrentPlanBanner;
class MyAccountCubit;
class QHBoxLayout;

// The business's own plan: the current-plan banner for premium users, then the four plans side by side,
// each with its action. Sends no request: the user comes from the session store, the plans and prices are
// fixed in the application. Build it under a widget that provides the AuthRepository.
class MyAccountPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 1400;

    explicit MyAccountPage(QWidget* parent);

    MyAccountCubit* cubit() const { return m_cubit; }
    CurrentPlanBanner* banner() const { return m_banner; }
    QList<AccountPlanCard*> cards() const { return m_cards; }

    // Opens the upgrade dialog for a paid plan.
    void openUpgrade(const QString& planKey);
    void showContact();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();

    MyAccountCubit* m_cubit;
    CurrentPlanBanner* m_banner = nullptr;
    QHBoxLayout* m_cardsRow = nullptr;
    QList<AccountPlanCard*> m_cards;
    std::optional<MyAccountState> m_rendered;
};
