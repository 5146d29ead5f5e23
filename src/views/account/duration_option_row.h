#pragma once

#include "blocs/plans/upgrade_pricing.h"

#include <QAbstractButton>

// One duration of the upgrade dialog, selectable like a radio button: the radio mark, the duration in
// bold, a green "Save n%" badge when discounted, the price to pay in blue and, when discounted, the full
// price struck through in grey. The selected row has a blue border on a faint blue fill.
class DurationOptionRow : public QAbstractButton
{
    Q_OBJECT
public:
    DurationOptionRow(const UpgradeDuration& duration, const UpgradePrice& price, QWidget* parent);

    const UpgradeDuration& duration() const { return m_duration; }
    const UpgradePrice& price() const { return m_price; }
    // "Save 5%", or empty without a discount.
    QString badgeText() const;
    QString finalText() const;
    QString fullText() const; // empty without a discount

    QSize sizeHint() const override;

signals:
    // Up or Left (-1), Down or Right (+1): the user moves the selection to a neighbouring row.
    void stepRequested(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    UpgradeDuration m_duration;
    UpgradePrice m_price;
};
