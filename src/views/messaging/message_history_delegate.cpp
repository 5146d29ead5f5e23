/*
 * Paints one fixed-height history row from the model's roles. paint works in a set order: first
 * the badge at the left, then the status chip at the right, whose measured width decides how far
 * the text may run. The address, the client's name and the device tag share the title line, the
 * body follows in at most kBodyLines lines, and the time comes last. sizeHint ignores the content,
 * so every row is kRowHeight high.
 */
#include "views/messaging/message_history_delegate.h"

#include "views/messaging/message_history_model.h"
#include "widgets/elided_lines.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QPainter>

namespace {
constexpr int kPadX = 16;
constexpr int kPadY = 12;
constexpr int kBadge = 40;
constexpr int kGap = 14;
constexpr int kTitleHeight = 22;
constexpr int kLineHeight = 18;

// Returns a changed copy of the font, so the row's option font is never altered.
QFont sized(QFont font, int pixels, bool bold = false)
{
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A rounded label; returns its width.
int drawChip(QPainter* painter, const QString& text, const QFont& font, const QRect& area, int x, int height,
             const QColor& background, const QColor& foreground, bool alignRight)
{
    const QFontMetrics metrics(font);
    // The chip is the text's width plus 8 pixels on each side, centred vertically in area. With
    // alignRight, x is its right edge, otherwise its left edge. For example, text 40 pixels wide
    // drawn right-aligned at x = 500 gives a width of 56 and spans 444 to 500.
    const int width = metrics.horizontalAdvance(text) + 16;
    const QRect chip(alignRight ? x - width : x, area.top() + (area.height() - height) / 2, width, height);
    painter->setPen(Qt::NoPen);
    painter->setBrush(background);
    painter->drawRoundedRect(QRectF(chip), height / 2.0, height / 2.0);
    painter->setFont(font);
    painter->setPen(foreground);
    painter->drawText(chip, Qt::AlignCenter, text);
    return width;
}
} // namespace

QString MessageHistoryDelegate::badgeIcon(const QModelIndex& index)
{
    // A received message takes the inbox icon whatever its status; only sent ones are split by
    // delivery.
    if (index.data(MessageHistoryModel::ReceivedRole).toBool())
        return QStringLiteral("inbox");
    return index.data(MessageHistoryModel::DeliveredRole).toBool() ? QStringLiteral("check")
                                                                   : QStringLiteral("send");
}

QSize MessageHistoryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kRowHeight};
}

void MessageHistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const QRect row = option.rect;
    const bool delivered = index.data(MessageHistoryModel::DeliveredRole).toBool();
    const bool received = index.data(MessageHistoryModel::ReceivedRole).toBool();
    // The colours follow the same precedence as badgeIcon: received first, then delivered, then
    // anything else.
    const QColor badgeFill = received    ? Palette::kPurpleLight
                             : delivered ? Palette::kGreenLight
                                         : Palette::kLightBlue;
    const QColor badgeInk = received ? Palette::kPurpleDark : delivered ? Palette::kGreen : Palette::kBlue;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(row, Palette::kOffWhite);
    // Focus is painted after hover, so a focused row under the mouse shows the focus colour.
    if (option.state & QStyle::State_HasFocus)
        painter->fillRect(row, Palette::kPaleBlue);

    // The badge.
    const QRect badge(row.left() + kPadX, row.top() + kPadY, kBadge, kBadge);
    painter->setPen(Qt::NoPen);
    painter->setBrush(badgeFill);
    painter->drawEllipse(badge);
    const int icon = 20;
    painter->drawPixmap(
        QRect(badge.center().x() - icon / 2 + 1, badge.center().y() - icon / 2 + 1, icon, icon),
        Icons::pixmap(badgeIcon(index), badgeInk, icon));

    // The status chip at the right.
    const QFont chipFont = sized(option.font, 12, true);
    const int right = row.right() - kPadX;
    const QRect titleRow(badge.right() + kGap, row.top() + kPadY, 0, kTitleHeight);
    // The chip is drawn first because its width decides where the text must stop; textRight keeps
    // kGap pixels between the text and the chip.
    const int chipWidth = drawChip(painter, index.data(MessageHistoryModel::StatusRole).toString(), chipFont,
                                   QRect(0, row.top(), 0, row.height()), right, 24, badgeFill,
                                   received    ? Palette::kPurpleDark
                                   : delivered ? Palette::kSuccess
                                               : Palette::kDarkBlue,
                                   true);
    const int left = titleRow.left();
    const int textRight = right - chipWidth - kGap;

    // The address, the client's name, then the device tag.
    const QFont bold = sized(option.font, 15, true);
    const QFont tagFont = sized(option.font, 11);
    const QString tag = index.data(MessageHistoryModel::DeviceNameRole).toString();
    // Two pixels to spare: an exact fit would be cut by rounding.
    const int tagRoom =
        qMin(QFontMetrics(tagFont).horizontalAdvance(tag) + 18, qMax(0, (textRight - left) / 2));
    // The tag gets its text width plus 18 (the chip's 16 of padding and two spare), but never more
    // than half the text area; the address gets the rest minus an 8-pixel gap. For example, with
    // 400 pixels of text area and a 120-pixel tag, tagRoom is 138 and titleRoom is 254.
    const int titleRoom = qMax(0, textRight - left - tagRoom - 8);
    const QString address = QFontMetrics(bold).elidedText(
        index.data(MessageHistoryModel::AddressRole).toString(), Qt::ElideRight, titleRoom);
    painter->setFont(bold);
    painter->setPen(Palette::kText);
    // The elided address is measured so that the name and the tag start right after what was
    // actually drawn.
    int titleWidth = QFontMetrics(bold).horizontalAdvance(address);
    painter->drawText(QRect(left, titleRow.top(), titleWidth + 1, kTitleHeight),
                      Qt::AlignVCenter | Qt::AlignLeft, address);
    const QString client = index.data(MessageHistoryModel::ClientNameRole).toString();
    const QFont nameFont = sized(option.font, 14);
    const int nameRoom = titleRoom - titleWidth - 8;
    // The client's name is dropped, not squeezed, unless more than 24 pixels remain in the title
    // room.
    if (!client.isEmpty() && nameRoom > 24) {
        const QString shown = QFontMetrics(nameFont).elidedText(client, Qt::ElideRight, nameRoom);
        const int nameWidth = QFontMetrics(nameFont).horizontalAdvance(shown);
        painter->setFont(nameFont);
        painter->setPen(Palette::kMutedText);
        painter->drawText(QRect(left + titleWidth + 8, titleRow.top(), nameWidth + 1, kTitleHeight),
                          Qt::AlignVCenter | Qt::AlignLeft, shown);
        titleWidth += 8 + nameWidth;
    }
    // tagRoom minus the chip's 16 pixels of padding is what the tag text may use; 16 or less
    // leaves nothing, so no tag is drawn.
    if (!tag.isEmpty() && tagRoom > 16) {
        const QString shown = QFontMetrics(tagFont).elidedText(tag, Qt::ElideRight, tagRoom - 16);
        drawChip(painter, shown, tagFont, QRect(0, titleRow.top(), 0, kTitleHeight), left + titleWidth + 8,
                 18, Palette::kHeaderGrey, Palette::kMutedText, false);
    }

    // The body in at most two lines, then the time.
    const QFont bodyFont = sized(option.font, 13);
    painter->setFont(bodyFont);
    painter->setPen(Palette::kBodyText);
    int y = titleRow.top() + kTitleHeight + 2;
    // The width never goes below 20, even when the chip leaves less room than that.
    const QStringList lines = ElidedLines::of(index.data(MessageHistoryModel::BodyRole).toString(), bodyFont,
                                              qMax(20, textRight - left), kBodyLines);
    for (const QString& line : lines) {
        painter->drawText(QRect(left, y, textRight - left, kLineHeight), Qt::AlignVCenter | Qt::AlignLeft,
                          line);
        y += kLineHeight;
    }
    painter->setFont(sized(option.font, 12));
    painter->setPen(Palette::kHintGrey);
    // The time sits at a fixed offset below kBodyLines full lines, so it stays in place when the
    // body takes only one line.
    painter->drawText(
        QRect(left, row.top() + kPadY + kTitleHeight + 2 + kBodyLines * kLineHeight, textRight - left, 16),
        Qt::AlignVCenter | Qt::AlignLeft, index.data(MessageHistoryModel::TimeRole).toString());

    if (index.row() + 1 < index.model()->rowCount()) {
        painter->setPen(Palette::kLightBorder);
        painter->drawLine(row.left() + kPadX, row.bottom(), row.right() - kPadX, row.bottom());
    }
    // Pairs with the save above, so the pen, brush, font and hints set here do not carry into the
    // next row.
    painter->restore();
}
