/*
 * Paints e-mail rows as rounded cards and sizes them, reading each row's text and flags from
 * EmailListModel roles. sizeHint and paint share the same constants, so the lines that are drawn
 * fit the height that is reserved. deleteButtonRect depends only on the row rectangle, so the same
 * square can be computed without a delegate instance.
 */
#include "views/mailbox/email_card_delegate.h"

#include "views/mailbox/email_list_model.h"
#include "widgets/elided_lines.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kSide = 2; // between the view's edge and the card (room for the focus ring)
constexpr int kGap = 8;  // above every card
constexpr int kPadX = 16;
constexpr int kPadY = 12;
constexpr int kIcon = 24;
constexpr int kLine = 20;     // the heading and subject lines
constexpr int kBodyLine = 17; // each of the two body lines
constexpr int kButton = 36;   // the delete button's square

// Takes the font by value and returns the resized copy, leaving the option's font untouched.
QFont sized(QFont font, int pixels, bool bold = false)
{
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QRect cardRect(const QRect& rowRect)
{
    // Leaves kGap above the card and nothing below it, so the space between two cards belongs to
    // the lower row.
    return rowRect.adjusted(kSide, kGap, -kSide, 0);
}

// Draws at most two lines of text in rect, the second cut with an ellipsis when more follows.
void drawTwoLines(QPainter* painter, const QRect& rect, const QFont& font, const QString& text)
{
    const QStringList lines = ElidedLines::of(text, font, rect.width(), 2);
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter->drawText(QRect(rect.left(), rect.top() + int(i) * kBodyLine, rect.width(), kBodyLine),
                          Qt::AlignLeft | Qt::AlignVCenter, lines.at(i));
}
} // namespace

EmailCardDelegate::EmailCardDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), m_view(view) {}

QRect EmailCardDelegate::deleteButtonRect(const QRect& rowRect)
{
    const QRect card = cardRect(rowRect);
    // The button's right edge sits 8 px into the card's right padding, and the button is centred
    // vertically. For a row from x 0 to 399 the card ends at 397 and the button spans 353 to 388.
    return QRect(card.right() - kPadX + 8 - kButton, card.center().y() - kButton / 2, kButton, kButton);
}

QSize EmailCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const bool hasBody = !index.data(EmailListModel::PreviewRole).isNull();
    // Without a body the height is 8 + 12 + 20 + 4 + 20 + 12 = 76 px; with one, 4 + 2 × 17 more
    // gives 114. The PreviewRole test matches the one in paint, so each row is as tall as what is
    // drawn in it.
    const int height = kGap + kPadY + kLine + 4 + kLine + (hasBody ? 4 + 2 * kBodyLine : 0) + kPadY;
    return {m_view->viewport()->width(), height};
}

void EmailCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const bool unread = index.data(EmailListModel::UnreadRole).toBool();
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    // The focus ring shows only while the view itself has focus, not merely while the row is
    // current.
    const bool focused = option.state.testFlag(QStyle::State_HasFocus) && m_view->hasFocus();
    const QRect card = cardRect(option.rect);
    // The painter state is restored at the end, so the settings made here do not carry over to the
    // next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter->fillPath(outline, unread ? Palette::kLightBlue : QColor(Qt::white));
    painter->setPen(QPen(focused   ? Palette::kBlue
                         : hovered ? Palette::kFieldBorder
                                   : Palette::kBorder,
                         focused ? 2 : 1));
    painter->drawPath(outline);

    const int left = card.left() + kPadX;
    const QRect button = deleteButtonRect(option.rect);
    // Text stops 8 px short of the delete button, and the date is right-aligned against that edge.
    const int right = button.left() - 8;
    const int top = card.top() + kPadY;
    const bool sent = index.data(EmailListModel::SentRole).toBool();
    const QColor iconColor = sent ? Palette::kGreen : unread ? Palette::kBlue : Palette::kHintGrey;
    painter->drawPixmap(QRect(left, top, kIcon, kIcon),
                        Icons::pixmap(index.data(EmailListModel::IconRole).toString(), iconColor, kIcon));

    const int x = left + kIcon + 16;
    const QFont small = sized(option.font, 12);
    const QString date = index.data(EmailListModel::DateRole).toString();
    const int dateWidth = QFontMetrics(small).horizontalAdvance(date);
    painter->setFont(small);
    painter->setPen(Palette::kMutedText);
    painter->drawText(QRect(right - dateWidth, top, dateWidth, kLine), Qt::AlignRight | Qt::AlignVCenter,
                      date);

    const QFont headingFont = sized(option.font, 15, unread);
    // The heading leaves 12 px before the date and shrinks to zero, never to a negative width, in
    // a narrow view.
    const int headingWidth = qMax(0, right - dateWidth - 12 - x);
    painter->setFont(headingFont);
    painter->setPen(Palette::kText);
    painter->drawText(
        QRect(x, top, headingWidth, kLine), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(headingFont)
            .elidedText(index.data(EmailListModel::HeadingRole).toString(), Qt::ElideRight, headingWidth));

    const QFont subjectFont = sized(option.font, 14, unread);
    const int textWidth = qMax(0, right - x);
    painter->setFont(subjectFont);
    painter->setPen(Palette::kBodyText);
    painter->drawText(
        QRect(x, top + kLine + 4, textWidth, kLine), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(subjectFont)
            .elidedText(index.data(EmailListModel::SubjectRole).toString(), Qt::ElideRight, textWidth));

    const QVariant preview = index.data(EmailListModel::PreviewRole);
    if (!preview.isNull()) {
        painter->setFont(small);
        painter->setPen(Palette::kMutedText);
        // The body starts 4 px below the subject line, which ends at top + 44, matching the 4 px
        // that sizeHint reserves before the body.
        drawTwoLines(painter, QRect(x, top + 2 * kLine + 8, textWidth, 2 * kBodyLine), small,
                     preview.toString());
    }

    // The option carries no pointer position, so it is read from the cursor. The red disc shows
    // only when the pointer is over this row's button.
    const QPoint mouse = m_view->viewport()->mapFromGlobal(QCursor::pos());
    if (hovered && button.contains(mouse)) {
        QPainterPath circle;
        circle.addEllipse(QRectF(button));
        painter->fillPath(circle, Palette::kRedLight);
    }
    const int iconSize = 22;
    // The 22 px icon is centred in the 36 px square and shifted one pixel right and one pixel
    // down.
    painter->drawPixmap(QRect(button.center().x() - iconSize / 2 + 1, button.center().y() - iconSize / 2 + 1,
                              iconSize, iconSize),
                        Icons::pixmap(QStringLiteral("delete"), Palette::kRed, iconSize));
    painter->restore();
}
