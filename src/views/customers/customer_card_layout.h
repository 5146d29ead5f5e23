#pragma once

#include "views/customers/customer_action.h"
#include "views/customers/info_chip.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

struct User;

// Where everything of one customer card goes inside its list row: the avatar, the name with the status and
// plan chips, the e-mail, the status button and the icon buttons at the right, and the info chips wrapping
// under them. A row narrower than kStackedBelow puts the buttons on a line of their own under the e-mail, so
// they stay whole and the name keeps its room. One computation serves painting, the row's height and hit
// tests.
class CustomerCardLayout
{
public:
    // The fonts the card is drawn with, derived from the view's font.
    struct Fonts
    {
        explicit Fonts(const QFont& base);
        QFont name;
        QFont email;
        QFont chip;
        QFont button;
        QFont info;
        QFont avatar;
    };

    struct Button
    {
        CustomerAction action;
        QRect rect;
    };

    struct PlacedChip
    {
        InfoChip chip;
        QRect rect; // icon and text
    };

    static constexpr int kGap = 8;      // between two cards
    static constexpr int kPadding = 16; // inside a card
    static constexpr int kAvatar = 48;  // diameter
    static constexpr int kButtonHeight = 34;
    static constexpr int kChipHeight = 22; // status and plan chips
    static constexpr int kInfoIcon = 14;
    static constexpr int kInfoLine = 20;
    static constexpr int kInfoLineGap = 6;
    static constexpr int kStackedBelow = 600; // row width

    // A card's info chips with their widths (icon and text) in the fonts given.
    struct MeasuredChips
    {
        QList<InfoChip> chips;
        QList<int> widths;
        // Whether the chips were measured from this record's values (a reload may change them).
        bool isOf(const User& user) const;

    private:
        friend class CustomerCardLayout;
        std::optional<QString> phone;
        std::optional<QString> address;
        qint64 devicesCount = 0;
        qint64 createdAt = 0;
    };
    static MeasuredChips measure(const User& user, const Fonts& fonts);

    // The layout of user's card in the row rect (its full width and any top; the height is computed).
    CustomerCardLayout(const User& user, const MeasuredChips& chips, const Fonts& fonts, const QRect& row);

    // The row's height for that width.
    int rowHeight() const { return m_rowHeight; }
    // The same without laying out anything else (cheap: the list asks for every row).
    static int rowHeight(const MeasuredChips& chips, int rowWidth);
    QRect card() const { return m_card; }
    QRect avatar() const { return m_avatar; }
    QRect name() const { return m_name; } // elided to this width
    QRect statusChip() const { return m_statusChip; }
    QRect planChip() const { return m_planChip; }
    QRect email() const { return m_email; }
    const QList<Button>& buttons() const { return m_buttons; }
    const QList<PlacedChip>& chips() const { return m_chips; }

    std::optional<CustomerAction> actionAt(const QPoint& pos) const;
    std::optional<QRect> buttonRect(CustomerAction action) const;

    // "Active" / "Pending" / "Suspended" and "Premium" / "Free".
    static QString statusText(const User& user);
    static QString planText(const User& user);

private:
    // Where each chip goes inside a line of the width available: its x offset and its line (from 0).
    static QList<QPoint> wrapChips(const QList<int>& widths, int available);
    static int heightFor(int lines, bool stacked);

    QRect m_card;
    QRect m_avatar;
    QRect m_name;
    QRect m_statusChip;
    QRect m_planChip;
    QRect m_email;
    QList<Button> m_buttons;
    QList<PlacedChip> m_chips;
    int m_rowHeight = 0;
};
