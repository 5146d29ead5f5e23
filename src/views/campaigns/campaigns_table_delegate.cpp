#include "views/campaigns/campaigns_table_delegate.h"

#include "views/campaigns/campaign_icons.h"
#include "views/campaigns/campaigns_style.h"
#include "views/campaigns/campaigns_table_model.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {
struct ButtonLook
{
    CampaignIcons::Kind icon;
    QColor iconColor;
    QColor background; // transparent: no square
    QColor hoverBackground;
};

ButtonLook lookOf(CampaignAction action)
{
    switch (action) {
    case CampaignAction::SendSms:
        return {CampaignIcons::Kind::Sms, QColor(0x43, 0xA0, 0x47), QColor(0xE8, 0xF5, 0xE9),
                QColor(0xC8, 0xE6, 0xC9)};
    case CampaignAction::SendEmail:
        return {CampaignIcons::Kind::Email, QColor(0xFB, 0x8C, 0x00), QColor(0xFF, 0xF3, 0xE0),
                QColor(0xFF, 0xE0, 0xB2)};
    case CampaignAction::Edit:
        return {CampaignIcons::Kind::Edit, CampaignsStyle::darkBlue(), Qt::transparent,
                QColor(0xE3, 0xF2, 0xFD)};
    case CampaignAction::Delete:
        return {CampaignIcons::Kind::Delete, QColor(0xE5, 0x39, 0x35), Qt::transparent,
                QColor(0xFF, 0xEB, 0xEE)};
    }
    return {CampaignIcons::Kind::Edit, Qt::black, Qt::transparent, Qt::transparent};
}
} // namespace

CampaignsTableDelegate::CampaignsTableDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QList<QPair<CampaignAction, QRect>> CampaignsTableDelegate::buttonRects(const QRect& cell)
{
    QList<QPair<CampaignAction, QRect>> rects;
    int x = cell.left() + kCellPadding;
    const int y = cell.top() + (cell.height() - kButtonSize) / 2;
    for (CampaignAction action : allCampaignActions()) {
        rects.append({action, QRect(x, y, kButtonSize, kButtonSize)});
        x += kButtonSize + kButtonGap;
    }
    return rects;
}

std::optional<CampaignAction> CampaignsTableDelegate::actionAt(const QRect& cell, const QPoint& pos)
{
    for (const auto& [action, rect] : buttonRects(cell))
        if (rect.contains(pos))
            return action;
    return std::nullopt;
}

QString CampaignsTableDelegate::tooltipOf(CampaignAction action)
{
    if (action == CampaignAction::SendSms || action == CampaignAction::SendEmail)
        return campaignActionLabel(action);
    return {};
}

void CampaignsTableDelegate::setHover(const QModelIndex& index, std::optional<CampaignAction> action)
{
    m_hoverIndex = index;
    m_hoverAction = action;
}

void CampaignsTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    painter->save();
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, QColor(0xE3, 0xF2, 0xFD));
    painter->setPen(CampaignsStyle::borderGrey());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    if (index.column() == CampaignsTableModel::ActionsColumn) {
        paintActions(painter, option, index);
    } else {
        const QRect textRect = option.rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
        const QString text =
            option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width());
        painter->setPen(CampaignsStyle::textColor());
        painter->setFont(option.font);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    painter->restore();
}

void CampaignsTableDelegate::paintActions(QPainter* painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    painter->setRenderHint(QPainter::Antialiasing);
    const bool hoverRow = m_hoverIndex.isValid() && m_hoverIndex == index;
    for (const auto& [action, rect] : buttonRects(option.rect)) {
        const ButtonLook look = lookOf(action);
        const QColor background =
            hoverRow && m_hoverAction == action ? look.hoverBackground : look.background;
        if (background.alpha() > 0) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(background);
            painter->drawRoundedRect(QRectF(rect), 8, 8);
        }
        const QRect iconRect(rect.center() - QPoint(kIconSize / 2 - 1, kIconSize / 2 - 1),
                             QSize(kIconSize, kIconSize));
        painter->drawPixmap(iconRect, CampaignIcons::pixmap(look.icon, look.iconColor, kIconSize));
    }
}

bool CampaignsTableDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                         const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (index.column() != CampaignsTableModel::ActionsColumn)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_pressedIndex = index;
        m_pressedAction = mouse->button() == Qt::LeftButton
                              ? actionAt(option.rect, mouse->position().toPoint())
                              : std::nullopt;
        return m_pressedAction.has_value();
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const std::optional<CampaignAction> released = actionAt(option.rect, mouse->position().toPoint());
        const bool click = mouse->button() == Qt::LeftButton && m_pressedIndex == index && m_pressedAction &&
                           released == m_pressedAction;
        m_pressedIndex = QPersistentModelIndex();
        m_pressedAction.reset();
        if (click) {
            emit actionTriggered(index.row(), *released);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool CampaignsTableDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                       const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || index.column() != CampaignsTableModel::ActionsColumn)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const std::optional<CampaignAction> action = actionAt(option.rect, event->pos());
    const QString tip = action ? tooltipOf(*action) : QString();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), tip, view);
    return true;
}
