/*
 * Computes every rectangle of one customer card from the row rectangle, the fonts and the
 * pre-measured info chips. measure() turns a record into chip texts and pixel widths once. The
 * constructor then places the avatar, the buttons from the right edge inward, the name line, the
 * e-mail and the wrapped chips. The static rowHeight repeats only the height part of that
 * arithmetic; wrapChips and heightFor serve both paths, so a card and its row height agree.
 */
#include "views/customers/customer_card_layout.h"

#include "blocs/customers/customer_filter.h"
#include "models/user.h"

#include <QFontMetrics>

namespace {
constexpr int kChipPadding = 8;
constexpr int kButtonPadding = 12;
constexpr int kButtonIcon = 16;
constexpr int kIconButtonGap = 4;
constexpr int kInfoGap = 18;    // between two info chips
constexpr int kStackedGap = 10; // between the avatar and the buttons' own line

QFont sized(const QFont& base, int pixels, QFont::Weight weight)
{
    QFont font(base);
    font.setPixelSize(pixels);
    font.setWeight(weight);
    // Every property counts as set: a painter would otherwise take the missing ones from its device, and
    // the card would be drawn in another font than it was measured in.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}
} // namespace

CustomerCardLayout::Fonts::Fonts(const QFont& base)
    : name(sized(base, 16, QFont::Bold)), email(sized(base, 13, QFont::Normal)),
      chip(sized(base, 11, QFont::DemiBold)), button(sized(base, 13, QFont::DemiBold)),
      info(sized(base, 12, QFont::Normal)), avatar(sized(base, 20, QFont::Bold))
{
}

QString CustomerCardLayout::statusText(const User& user)
{
    switch (CustomerFilters::statusOf(user)) {
    case CustomerStatus::Active:
        return QStringLiteral("Active");
    case CustomerStatus::Pending:
        return QStringLiteral("Pending");
    case CustomerStatus::Suspended:
        return QStringLiteral("Suspended");
    }
    return {};
}

QString CustomerCardLayout::planText(const User& user)
{
    return user.isPremium ? QStringLiteral("Premium") : QStringLiteral("Free");
}

CustomerCardLayout::CustomerCardLayout(const User& user, const MeasuredChips& chips, const Fonts& fonts,
                                       const QRect& row)
{
    const int top = row.top() + kGap / 2;
    const int left = row.left() + kGap / 2;
    const int right = row.right() - kGap / 2;
    const int inner = top + kPadding;
    m_avatar = QRect(left + kPadding, inner, kAvatar, kAvatar);
    // right() is inclusive, hence the + 1; with row left 0 this puts the text at 4 + 16 + 48 + 14
    // = 82, the same value rowHeight() uses.
    const int textLeft = m_avatar.right() + 1 + 14;
    const int contentRight = right - kPadding;

    // The buttons, right to left: the icon buttons, then the status button before them. In a narrow row they
    // go on their own line under the e-mail, from the text's left edge.
    const bool stacked = row.width() < kStackedBelow;
    const QFontMetrics buttonMetrics(fonts.button);
    const QList<CustomerAction> icons = CustomerActions::iconActions(user);
    const CustomerAction status = CustomerActions::statusAction(user);
    const int statusWidth = 2 * kButtonPadding + kButtonIcon + 6 +
                            buttonMetrics.horizontalAdvance(CustomerActions::label(status));
    // Includes one trailing icon gap: when stacked, x starts buttonsWidth right of textLeft, and
    // after the icons and the 8 px gap the status button lands exactly at textLeft.
    const int buttonsWidth = statusWidth + 8 + int(icons.size()) * (kButtonHeight + kIconButtonGap);
    int x = stacked ? textLeft + buttonsWidth : contentRight + 1;
    const int buttonTop =
        stacked ? m_avatar.bottom() + 1 + kStackedGap : inner + (kAvatar - kButtonHeight) / 2;
    QList<Button> reversed;
    for (qsizetype i = icons.size() - 1; i >= 0; --i) {
        x -= kButtonHeight;
        reversed.append({icons.at(i), QRect(x, buttonTop, kButtonHeight, kButtonHeight)});
        x -= kIconButtonGap;
    }
    x -= 8 + statusWidth;
    reversed.append({status, QRect(x, buttonTop, statusWidth, kButtonHeight)});
    // Placed right to left but stored left to right: the status button first, then the icon
    // buttons in iconActions order.
    for (qsizetype i = reversed.size() - 1; i >= 0; --i)
        m_buttons.append(reversed.at(i));
    // Side by side, the text column stops 16 px short of the status button; stacked, it runs to
    // the content edge because the buttons are below.
    const int textRight = stacked ? contentRight + 1 : x - 16;

    // The name line: the name elided to what the two chips leave.
    const QFontMetrics chipMetrics(fonts.chip);
    const int statusChipWidth = chipMetrics.horizontalAdvance(statusText(user)) + 2 * kChipPadding;
    const int planChipWidth = chipMetrics.horizontalAdvance(planText(user)) + 2 * kChipPadding;
    const QFontMetrics nameMetrics(fonts.name);
    const int nameLineHeight = qMax(nameMetrics.height(), kChipHeight);
    const int chipsWidth = statusChipWidth + planChipWidth + 16;
    // The name takes its advance plus a pixel, capped so both chips and their 10 px and 6 px gaps
    // fit before textRight, and never below zero.
    const int nameWidth =
        qMax(0, qMin(nameMetrics.horizontalAdvance(user.name) + 1, textRight - textLeft - chipsWidth));
    m_name = QRect(textLeft, inner + 2, nameWidth, nameLineHeight);
    const int chipTop = m_name.top() + (nameLineHeight - kChipHeight) / 2;
    m_statusChip = QRect(m_name.right() + 1 + 10, chipTop, statusChipWidth, kChipHeight);
    m_planChip = QRect(m_statusChip.right() + 1 + 6, chipTop, planChipWidth, kChipHeight);
    const QFontMetrics emailMetrics(fonts.email);
    m_email = QRect(textLeft, m_name.bottom() + 1 + 4, qMax(0, textRight - textLeft), emailMetrics.height());

    // The info chips wrap inside the text column's width, under the avatar.
    const int available = contentRight + 1 - textLeft;
    const int chipsTop =
        (stacked ? m_avatar.bottom() + 1 + kStackedGap + kButtonHeight : m_avatar.bottom() + 1) + 10;
    const QList<QPoint> places = wrapChips(chips.widths, available);
    int lines = 1;
    for (qsizetype i = 0; i < places.size(); ++i) {
        const QPoint place = places.at(i);
        m_chips.append(
            {chips.chips.at(i), QRect(textLeft + place.x(), chipsTop + place.y() * (kInfoLine + kInfoLineGap),
                                      qMin(chips.widths.at(i), available), kInfoLine)});
        lines = place.y() + 1;
    }
    // lines stays 1 with no chips, so the card keeps room for one chip line, as rowHeight() does.
    const int bottom = top + heightFor(lines, stacked);
    m_card = QRect(QPoint(left, top), QPoint(right, bottom - 1));
    m_rowHeight = bottom + kGap / 2 - row.top();
}

// Keeps copies of the record's phone, address, device count and creation time beside the chips so
// isOf can detect a changed record later.
CustomerCardLayout::MeasuredChips CustomerCardLayout::measure(const User& user, const Fonts& fonts)
{
    MeasuredChips measured;
    measured.chips = InfoChip::of(user);
    measured.phone = user.phone;
    measured.address = user.address;
    measured.devicesCount = user.devicesCount;
    measured.createdAt = user.createdAt.toMicrosSinceEpoch();
    const QFontMetrics metrics(fonts.info);
    for (const InfoChip& chip : std::as_const(measured.chips)) {
        // Two pixels of slack: eliding compares unrounded widths, the advance is rounded.
        measured.widths.append(kInfoIcon + 4 + metrics.horizontalAdvance(chip.text) + 2);
    }
    return measured;
}

// Only these four stored values are compared; a change in any other field of the record keeps the
// cached chips.
bool CustomerCardLayout::MeasuredChips::isOf(const User& user) const
{
    return phone == user.phone && address == user.address && devicesCount == user.devicesCount &&
           createdAt == user.createdAt.toMicrosSinceEpoch();
}

// Greedy left to right: e.g. widths 100, 120, 90 in 250 px give (0, 0), then (118, 0) since 118 +
// 120 ≤ 250, then (0, 1) since 256 + 90 exceeds 250.
QList<QPoint> CustomerCardLayout::wrapChips(const QList<int>& widths, int available)
{
    QList<QPoint> places;
    int x = 0;
    int line = 0;
    for (const int full : widths) {
        const int width = qMin(full, available);
        // x > 0 means a line's first chip never wraps; widths are capped at available, so such a
        // chip fits alone, clipped by the constructor to the same width.
        if (x > 0 && x + width > available) {
            x = 0;
            ++line;
        }
        places.append(QPoint(x, line));
        x += width + kInfoGap;
    }
    return places;
}

// E.g. two chip lines, not stacked: 16 + 48 + 10 + 40 + 6 + 16 = 136.
int CustomerCardLayout::heightFor(int lines, bool stacked)
{
    // From the card's top: padding, avatar, the buttons' line when stacked, the gap before the chips, the
    // chip lines, padding.
    return kPadding + kAvatar + (stacked ? kStackedGap + kButtonHeight : 0) + 10 + lines * kInfoLine +
           (lines - 1) * kInfoLineGap + kPadding;
}

// Repeats the constructor's horizontal arithmetic for a row at x 0, so changes to padding, avatar
// or gaps there must be made here too; 136 from heightFor gives a 144 px row.
int CustomerCardLayout::rowHeight(const MeasuredChips& chips, int rowWidth)
{
    const int textLeft = kGap / 2 + kPadding + kAvatar + 14;
    const int contentRight = rowWidth - 1 - kGap / 2 - kPadding;
    const QList<QPoint> places = wrapChips(chips.widths, contentRight + 1 - textLeft);
    const int lines = places.isEmpty() ? 1 : places.last().y() + 1;
    return kGap / 2 + heightFor(lines, rowWidth < kStackedBelow) + kGap / 2;
}

std::optional<CustomerAction> CustomerCardLayout::actionAt(const QPoint& pos) const
{
    for (const Button& button : m_buttons) {
        if (button.rect.contains(pos))
            return button.action;
    }
    return std::nullopt;
}

std::optional<QRect> CustomerCardLayout::buttonRect(CustomerAction action) const
{
    for (const Button& button : m_buttons) {
        if (button.action == action)
            return button.rect;
    }
    return std::nullopt;
}
