/*
 * Paints the message rows of a list view as cards with QPainter, reading the data roles of
 * DeviceMessageListModel, so no widget is built per message. sizeHint takes each row's height from
 * heightOf, which measures the wrapped body at the width bodyWidth derives from the viewport and
 * caches it per row. paint lays out the same constants again, so the drawing fills the measured
 * height. The trailing "more" row gets a fixed height and is left unpainted.
 */
#include "views/gateway/message_card_delegate.h"

#include "views/gateway/device_message_list_model.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kSide = 16; // between the view's edge and the card
constexpr int kGap = 8;   // above every card
constexpr int kPadX = 16; // inside the card
constexpr int kPadY = 12;
constexpr int kTopRow = 20;    // icon, direction, address and time
constexpr int kRowSpacing = 8; // between the top row and the body
constexpr int kIcon = 18;

QFont sized(QFont font, int pixels, bool bold = false)
{
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}
} // namespace

MessageCardDelegate::MessageCardDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), m_view(view) {}

int MessageCardDelegate::bodyWidth() const
{
    // The body gets the viewport width less the card margins and padding on both sides, but never
    // less than 40: a 400-pixel viewport gives 400 − 32 − 32 = 336.
    return qMax(40, m_view->viewport()->width() - 2 * kSide - 2 * kPadX);
}

int MessageCardDelegate::heightOf(const QModelIndex& index, const QFont& base) const
{
    const int width = bodyWidth();
    // A new width drops every cached height, because the body wraps differently at it.
    if (width != m_heightsWidth) {
        m_heights.clear();
        m_heightsWidth = width;
    }
    const int row = index.row();
    if (row < m_heights.size() && m_heights.at(row) > 0)
        return m_heights.at(row);
    const QFontMetrics metrics(sized(base, 14));
    const QString body = index.data(DeviceMessageListModel::BodyRole).toString();
    // The very tall rectangle keeps the measurement from being clipped, and the qMax keeps an
    // empty body one line high.
    const int bodyHeight = qMax(
        metrics.height(), metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, body).height());
    // The constants add up to 60, so a body one 17-pixel line high gives a row of 77.
    const int height = kGap + kPadY + kTopRow + kRowSpacing + bodyHeight + kPadY;
    if (row >= m_heights.size())
        m_heights.resize(row + 1, 0);
    m_heights[row] = height;
    return height;
}

QSize MessageCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int width = m_view->viewport()->width();
    if (index.data(DeviceMessageListModel::MoreRowRole).toBool())
        return {width, kMoreRowHeight};
    return {width, heightOf(index, option.font)};
}

void MessageCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    if (index.data(DeviceMessageListModel::MoreRowRole).toBool())
        return; // the row's progress indicator is a widget
    const bool sent = index.data(DeviceMessageListModel::SentRole).toBool();
    // The card leaves kSide on each side and the kGap strip at the top of the row; its bottom is
    // the row's bottom.
    const QRect card = option.rect.adjusted(kSide, kGap, -kSide, 0);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // Insetting by half a pixel puts the one-pixel border on pixel centres, so antialiasing keeps
    // it sharp.
    outline.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter->fillPath(outline, Qt::white);
    painter->setPen(Palette::kBorder);
    painter->drawPath(outline);

    const int left = card.left() + kPadX;
    const int right = card.right() - kPadX;
    const int top = card.top() + kPadY;
    const QPixmap icon = Icons::pixmap(sent ? QStringLiteral("send") : QStringLiteral("inbox"),
                                       sent ? Palette::kBlue : Palette::kGreen, kIcon);
    // The 18-pixel icon is centred in the 20-pixel top row, one pixel down.
    painter->drawPixmap(QRect(left, top + (kTopRow - kIcon) / 2, kIcon, kIcon), icon);

    const QFont small = sized(option.font, 12);
    const QString direction = index.data(DeviceMessageListModel::DirectionRole).toString();
    const QString time = index.data(DeviceMessageListModel::TimeRole).toString();
    const int directionWidth = QFontMetrics(small).horizontalAdvance(direction);
    const int timeWidth = QFontMetrics(small).horizontalAdvance(time);
    int x = left + kIcon + 8;
    painter->setFont(small);
    painter->setPen(Palette::kMutedText);
    painter->drawText(QRect(x, top, directionWidth, kTopRow), Qt::AlignVCenter | Qt::AlignLeft, direction);
    x += directionWidth + 8;
    painter->setPen(Palette::kHintGrey);
    // The time is placed against the right padding before the address, so the address can take the
    // space between the direction label and the time.
    painter->drawText(QRect(right - timeWidth, top, timeWidth, kTopRow), Qt::AlignVCenter | Qt::AlignRight,
                      time);

    const QFont bold = sized(option.font, 14, true);
    const QString address =
        QFontMetrics(bold).elidedText(index.data(DeviceMessageListModel::AddressRole).toString(),
                                      Qt::ElideRight, qMax(0, right - timeWidth - 8 - x));
    painter->setFont(bold);
    painter->setPen(Palette::kText);
    painter->drawText(QRect(x, top, right - timeWidth - 8 - x, kTopRow), Qt::AlignVCenter | Qt::AlignLeft,
                      address);

    painter->setFont(sized(option.font, 14));
    painter->setPen(Palette::kBodyText);
    // QRect::right() and bottom() are one less than the far edge, hence the +1 in both dimensions
    // to span the padded area exactly.
    const QRect body(left, top + kTopRow + kRowSpacing, right - left + 1,
                     card.bottom() - kPadY - (top + kTopRow + kRowSpacing) + 1);
    painter->drawText(body, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                      index.data(DeviceMessageListModel::BodyRole).toString());
    painter->restore();
}
