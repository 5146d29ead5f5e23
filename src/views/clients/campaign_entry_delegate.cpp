/*
 * Draws each campaign row as a check box, the campaign name, and a smaller muted users line under
 * it. It also turns a left click anywhere in the row, or Space or Select, into a flip of the row's
 * check state. paint reads the index's display, CheckStateRole and CampaignListModel::UsersRole
 * data. editorEvent writes the flipped state back through the model's setData, so the model stays
 * the only owner of what is checked. sizeHint keeps the default width but fixes every row to
 * kRowHeight.
 */
#include "views/clients/campaign_entry_delegate.h"

#include "views/clients/campaign_list_model.h"
#include "views/clients/clients_style.h"
#include "widgets/palette.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

void CampaignEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    // Saved and restored around all drawing so the font and pen changes below do not leak into the
    // painter the view reuses for the next row.
    painter->save();
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(option.rect, Palette::kHeaderGrey);
    // Focus is filled after hover, so a row that is both hovered and focused shows the focus
    // colour.
    if (option.state & QStyle::State_HasFocus)
        painter->fillRect(option.rect, Palette::kPaleBlue);

    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    QStyleOptionViewItem check(option);
    const int box = 18;
    // The box sits 8 pixels from the row's left edge and is centred vertically: in a 48-high row
    // its top is (48 - 18) / 2 = 15 below the row top.
    check.rect =
        QRect(option.rect.left() + 8, option.rect.top() + (option.rect.height() - box) / 2, box, box);
    // The copied option's state is replaced outright, so the box shows only enabled plus on or
    // off, never the row's hover or selection.
    check.state =
        QStyle::State_Enabled |
        (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, option.widget);

    // Text starts after the 8 margin, the 18 box and a 12 gap, so 38 pixels in from the left, 5
    // from top and bottom and 8 from the right.
    const QRect text = option.rect.adjusted(8 + box + 12, 5, -8, -5);
    QFont nameFont = option.font;
    painter->setFont(nameFont);
    painter->setPen(ClientsStyle::textColor());
    // The name takes the upper half of the text area plus 2. In a 48-high row the text area is 38
    // high, so the name gets 21 and the users line gets the rest below it.
    const QRect nameRect(text.left(), text.top(), text.width(), text.height() / 2 + 2);
    painter->drawText(
        nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, nameRect.width()));
    QFont usersFont = option.font;
    // The users line uses 85% of the row font's point size.
    usersFont.setPointSizeF(option.font.pointSizeF() * 0.85);
    painter->setFont(usersFont);
    painter->setPen(ClientsStyle::mutedText());
    const QRect usersRect(text.left(), nameRect.bottom(), text.width(), text.bottom() - nameRect.bottom());
    painter->drawText(usersRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(CampaignListModel::UsersRole).toString());
    painter->restore();
}

QSize CampaignEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The fixed height is the same kRowHeight that CampaignSelectionView uses to size the list.
    return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
}

bool CampaignEntryDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                        const QStyleOptionViewItem& option, const QModelIndex& index)
{
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a release inside the row toggles, so pressing and then dragging off the row before
        // letting go changes nothing.
        toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // Reported as handled, but it flips nothing itself.
        return true; // a double click is two toggles already
    }
    // Any other event, and a release with another button or outside the row, is left to the view.
    if (!toggle)
        return false;
    // The current state is read from the model at the moment of the event, so Checked becomes
    // Unchecked and anything else becomes Checked; the result is whatever setData reports.
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}
