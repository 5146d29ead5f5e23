/*
 * Paints and toggles the rows of a member list. Each row is a fixed band with the check box on the
 * left, the title on the first line followed by the row's chips, and the subtitle on the bottom
 * line. The check state is read from Qt::CheckStateRole. A toggle does not flip the mark itself:
 * it writes the opposite state through setData, and the model decides what happens. paintCheckBox
 * is static so MemberCheckBox can draw the same box.
 */
#include "views/campaigns/member_check_delegate.h"

#include "views/campaigns/campaigns_style.h"
#include "views/campaigns/member_check_list_model.h"
#include "widgets/palette.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kPadding = 12;
constexpr int kBox = MemberCheckDelegate::kBoxSize;
// The text column starts after the padding, the box and a 14-pixel gap: 12 + 18 + 14 = 44 pixels
// from the row's left edge.
constexpr int kTextLeft = kPadding + kBox + 14;
} // namespace

MemberCheckDelegate::MemberCheckDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize MemberCheckDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Every row has the same height, which MemberCheckList::sizeHint relies on when it multiplies
    // the row count by kRowHeight.
    return QSize(option.rect.width(), kRowHeight);
}

void MemberCheckDelegate::paintCheckBox(QPainter* painter, const QRect& box, bool checked)
{
    const QColor blue = CampaignsStyle::darkBlue();
    painter->setPen(QPen(checked ? blue : Palette::kMutedText, 2));
    painter->setBrush(checked ? blue : QColor(Qt::white));
    // Shrinking the rectangle by one pixel on each side keeps the 2-pixel pen inside the box
    // rectangle.
    painter->drawRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), 3, 3);
    if (!checked)
        return;
    QPainterPath tick;
    // The tick's points are fractions of the box, so it scales with kBoxSize. For an 18-pixel box
    // at the origin it runs from (3.96, 9.36) down to (7.56, 12.96) and up to (14.04, 5.4).
    tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
    tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
    tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.30);
    painter->setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(tick);
}

int MemberCheckDelegate::paintChips(QPainter* painter, const QModelIndex& index, int x, int centreY,
                                    int right) const
{
    // Chips come from the MemberRow, so with any other model no chips are drawn and x comes back
    // unchanged.
    const auto* model = qobject_cast<const MemberCheckListModel*>(index.model());
    if (!model)
        return x;
    QFont small = painter->font();
    small.setPixelSize(11);
    small.setBold(true);
    const QFontMetrics metrics(small);
    painter->setFont(small);
    for (const MemberRow::Chip& chip : model->rowAt(index.row()).chips) {
        // A chip is its bold 11-pixel text plus 6 pixels on each side. For example, 40 pixels of
        // text gives a pill 52 wide and 18 high, centred on centreY, and the next chip starts 6
        // pixels after it.
        const int width = metrics.horizontalAdvance(chip.text) + 12;
        // Chips are laid out left to right, and the first one that would cross right stops the
        // loop. That chip and every later one are dropped, even narrower ones, and no chip is
        // drawn partly.
        if (x + width > right)
            break;
        const QRect rect(x, centreY - 9, width, 18);
        painter->setPen(Qt::NoPen);
        painter->setBrush(chip.background);
        painter->drawRoundedRect(QRectF(rect), 9, 9);
        painter->setPen(chip.foreground);
        painter->drawText(rect, Qt::AlignCenter, chip.text);
        x += width + 6;
    }
    return x;
}

void MemberCheckDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    // save and restore bracket the font, pen and brush changes, so the painter is handed back
    // unchanged for the next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    // Focus takes precedence over hover, so the focused row stays light blue even under the mouse.
    if (option.state & QStyle::State_HasFocus)
        painter->fillRect(r, Palette::kLightBlue);
    else if (option.state & QStyle::State_MouseOver)
        painter->fillRect(r, Palette::kOffWhite);
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    paintCheckBox(painter, QRect(r.left() + kPadding, r.center().y() - kBox / 2, kBox, kBox), checked);

    const int left = r.left() + kTextLeft;
    const int right = r.right() - kPadding;
    QFont titleFont = option.font;
    titleFont.setPixelSize(14);
    const QFontMetrics titleMetrics(titleFont);
    // The title is elided to the text column. The chips then start 8 pixels after the drawn,
    // possibly elided, width and get only the space that is left before right.
    const QString title = titleMetrics.elidedText(index.data().toString(), Qt::ElideRight, right - left);
    // The title sits 8 pixels below the row's top and the subtitle 8 pixels above its bottom, so
    // within the 56-pixel row the two lines are pinned to opposite edges.
    const int titleY = r.top() + 8;
    painter->setFont(titleFont);
    painter->setPen(CampaignsStyle::textColor());
    painter->drawText(QRect(left, titleY, right - left, titleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, title);
    paintChips(painter, index, left + titleMetrics.horizontalAdvance(title) + 8,
               titleY + titleMetrics.height() / 2, right);

    QFont subtitleFont = option.font;
    subtitleFont.setPixelSize(12);
    const QFontMetrics subtitleMetrics(subtitleFont);
    painter->setFont(subtitleFont);
    painter->setPen(CampaignsStyle::mutedText());
    const QString subtitle = subtitleMetrics.elidedText(
        index.data(MemberCheckListModel::SubtitleRole).toString(), Qt::ElideRight, right - left);
    painter->drawText(
        QRect(left, r.bottom() - 8 - subtitleMetrics.height(), right - left, subtitleMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    painter->restore();
}

bool MemberCheckDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                      const QStyleOptionViewItem& option, const QModelIndex& index)
{
    bool toggle = false;
    // Only a left-button release inside the row counts, so a press dragged off the row toggles
    // nothing.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        return true; // a double click is two clicks, already counted
    }
    if (!toggle)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // The opposite of the shown state is requested. The model's setData only emits checkToggled,
    // so the mark changes only when the owner writes it back.
    model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    return true;
}
