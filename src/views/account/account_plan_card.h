#pragma once

#include <QFrame>
#include <QString>

class BestValueRibbon;
class QAbstractButton;

// One plan offered on the account page: its name, price, features and action. The border says which card
// is the user's current plan (gold, 3 wide), which is recommended ("premium": blue, 2 wide, with the
// "BEST VALUE" ribbon), and the rest (light grey, 1 wide). Assistive technology reads the card by its plan
// name (with the ribbon's text) and everything else it shows as its description.
class AccountPlanCard : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kActionHeight = 44;

    AccountPlanCard(const QString& planKey, bool isCurrent, QWidget* parent);

    const QString& planKey() const { return m_planKey; }
    bool isCurrent() const { return m_current; }
    // The border's width and colour by the rule above.
    int borderWidth() const;
    QColor borderColor() const;
    // The card's action button; none on the current card, which shows a "Current Plan" box instead.
    QAbstractButton* actionButton() const { return m_action; }
    BestValueRibbon* ribbon() const { return m_ribbon; }

signals:
    void upgradeRequested(const QString& planKey);
    void contactRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void addPriceLine();
    void addAction();
    void describe();

    QString m_planKey;
    bool m_current;
    QAbstractButton* m_action = nullptr;
    BestValueRibbon* m_ribbon = nullptr;
};
