/*
 * Paints each short link as a rounded card and sizes rows to fit it, all from one set of pixel
 * constants. The static button-rectangle functions serve both painting here and the screen's click
 * hit-tests, so drawn and clickable areas share one geometry. Layout depends only on the row
 * rectangle and on whether the row has a title. A title adds kTitle pixels above the original
 * address and pushes everything below it down. Hover highlights compare the live cursor position
 * with the buttons.
 */
#include "views/short_urls/url_card_delegate.h"

#include "views/short_urls/short_url_list_model.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kSide = 2; // between the view's edge and the card (room for the focus ring)
constexpr int kGap = 12; // above every card
constexpr int kPad = 16;
constexpr int kTitle = 22;
constexpr int kOriginal = 18;
constexpr int kSpace = 10;
constexpr int kBox = 34; // the short link's box
constexpr int kFooter = 18;
constexpr int kButton = 34;

QFont sized(QFont font, int pixels, bool bold = false)
{
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QRect cardRect(const QRect& rowRect)
{
    // The card is inset kSide at both sides and kGap at the top but not at the bottom; the next
    // row's kGap keeps the cards apart.
    return rowRect.adjusted(kSide, kGap, -kSide, 0);
}

int topBlockHeight(bool hasTitle)
{
    return (hasTitle ? kTitle : 0) + kOriginal;
}

int boxTop(const QRect& card, bool hasTitle)
{
    // Padding, the title/address block, kSpace, the 1-pixel divider and kSpace again. With a title
    // and the card top at 0: 16+22+18+10+1+10 = 77.
    return card.top() + kPad + topBlockHeight(hasTitle) + kSpace + 1 + kSpace;
}

void drawHoverCircle(QPainter* painter, const QRect& button, const QColor& color)
{
    QPainterPath circle;
    circle.addEllipse(QRectF(button));
    painter->fillPath(circle, color);
}
} // namespace

UrlCardDelegate::UrlCardDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), m_view(view) {}

QRect UrlCardDelegate::deleteButtonRect(const QRect& rowRect, bool hasTitle)
{
    const QRect card = cardRect(rowRect);
    // Centred on the title/address block: with a title, 16 + 40/2 = 36 pixels below the card top;
    // without one, 16 + 9 = 25.
    const int centre = card.top() + kPad + topBlockHeight(hasTitle) / 2;
    // The button reaches 6 pixels into the right padding, so the icon drawn 6 pixels inside it
    // ends at the card's inner edge.
    return QRect(card.right() - kPad + 6 - kButton, centre - kButton / 2, kButton, kButton);
}

QRect UrlCardDelegate::copyButtonRect(const QRect& rowRect, bool hasTitle)
{
    const QRect card = cardRect(rowRect);
    // Centred on the short-link box, kBox/2 = 17 pixels below its top.
    const int centre = boxTop(card, hasTitle) + kBox / 2;
    return QRect(card.right() - kPad + 6 - kButton, centre - kButton / 2, kButton, kButton);
}

QSize UrlCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const bool hasTitle = !index.data(ShortUrlListModel::TitleRole).isNull();
    // Sums the same steps paint() uses: 12+16+40+10+1+10+34+10+18+16 = 167 pixels with a title,
    // 145 without.
    const int height =
        kGap + kPad + topBlockHeight(hasTitle) + kSpace + 1 + kSpace + kBox + kSpace + kFooter + kPad;
    // The width follows the viewport, so cards stretch across the view; the option's rectangle is
    // not used.
    return {m_view->viewport()->width(), height};
}

void UrlCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    const bool hasTitle = !index.data(ShortUrlListModel::TitleRole).isNull();
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    // The blue ring needs the item's focus state and the view itself focused, so the current card
    // is not ringed while focus is elsewhere.
    const bool focused = option.state.testFlag(QStyle::State_HasFocus) && m_view->hasFocus();
    const QRect card = cardRect(option.rect);
    // The cursor is mapped into viewport coordinates, the same ones option.rect and the button
    // rectangles use.
    const QPoint mouse = m_view->viewport()->mapFromGlobal(QCursor::pos());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // The half-pixel inset puts the 1-pixel border on pixel centres, so antialiasing keeps it
    // sharp.
    outline.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter->fillPath(outline, Qt::white);
    painter->setPen(QPen(focused ? Palette::kBlue : Palette::kBorder, focused ? 2 : 1));
    painter->drawPath(outline);

    const int left = card.left() + kPad;
    const QRect deleteButton = deleteButtonRect(option.rect, hasTitle);
    // Title and address stop 8 pixels before the delete button and are elided on the right to fit
    // that width.
    const int textRight = deleteButton.left() - 8;
    int y = card.top() + kPad;
    if (hasTitle) {
        const QFont bold = sized(option.font, 16, true);
        painter->setFont(bold);
        painter->setPen(Palette::kText);
        painter->drawText(QRect(left, y, textRight - left, kTitle), Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(bold).elidedText(index.data(ShortUrlListModel::TitleRole).toString(),
                                                        Qt::ElideRight, textRight - left));
        y += kTitle;
    }
    const QFont small = sized(option.font, 13);
    painter->setFont(small);
    painter->setPen(Palette::kMutedText);
    painter->drawText(
        QRect(left, y, textRight - left, kOriginal), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(small).elidedText(index.data(ShortUrlListModel::OriginalUrlRole).toString(),
                                       Qt::ElideRight, textRight - left));
    if (hovered && deleteButton.contains(mouse))
        drawHoverCircle(painter, deleteButton, Palette::kRedLight);
    painter->drawPixmap(deleteButton.adjusted(6, 6, -6, -6),
                        Icons::pixmap(QStringLiteral("delete"), Palette::kRed, kButton - 12));

    // The divider sits kSpace below the title/address block, the same step boxTop() counts.
    y = card.top() + kPad + topBlockHeight(hasTitle) + kSpace;
    painter->fillRect(QRect(left, y, card.width() - 2 * kPad, 1), Palette::kLightBorder);

    const QRect copyButton = copyButtonRect(option.rect, hasTitle);
    // The box stretches to 8 pixels before the copy button; the link is elided in the middle, so
    // both its start and its code stay visible.
    const QRect box(left, boxTop(card, hasTitle), copyButton.left() - 8 - left, kBox);
    QPainterPath boxPath;
    boxPath.addRoundedRect(QRectF(box), 6, 6);
    painter->fillPath(boxPath, Palette::kHeaderGrey);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(13);
    painter->setFont(mono);
    painter->setPen(Palette::kText);
    const QRect linkRect = box.adjusted(10, 0, -10, 0);
    painter->drawText(linkRect, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(mono).elidedText(index.data(ShortUrlListModel::ShortLinkRole).toString(),
                                                    Qt::ElideMiddle, linkRect.width()));
    if (hovered && copyButton.contains(mouse))
        drawHoverCircle(painter, copyButton, Palette::kLightBlue);
    painter->drawPixmap(copyButton.adjusted(8, 8, -8, -8),
                        Icons::pixmap(QStringLiteral("content_copy"), Palette::kBlue, kButton - 16));

    // box.bottom() is the box's last pixel row, so the footer starts kSpace below the first row
    // under the box.
    y = box.bottom() + 1 + kSpace;
    const int icon = 15;
    painter->setFont(small);
    painter->setPen(Palette::kMutedText);
    int x = left;
    painter->drawPixmap(QRect(x, y + (kFooter - icon) / 2, icon, icon),
                        Icons::pixmap(QStringLiteral("mouse"), Palette::kMutedText, icon));
    x += icon + 4;
    const QString clicks = index.data(ShortUrlListModel::ClicksRole).toString();
    // The clicks text is measured so the date's icon starts 16 pixels after it.
    const int clicksWidth = QFontMetrics(small).horizontalAdvance(clicks);
    painter->drawText(QRect(x, y, clicksWidth, kFooter), Qt::AlignLeft | Qt::AlignVCenter, clicks);
    x += clicksWidth + 16;
    painter->drawPixmap(QRect(x, y + (kFooter - icon) / 2, icon, icon),
                        Icons::pixmap(QStringLiteral("today"), Palette::kMutedText, icon));
    x += icon + 4;
    painter->drawText(QRect(x, y, card.right() - kPad - x, kFooter), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(ShortUrlListModel::DateRole).toString());
    // Undoes the font, pen and antialiasing changes before the view paints the next item.
    painter->restore();
}
