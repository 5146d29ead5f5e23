/*
 * Paints customer rows as cards without child widgets, laying out each row through
 * CustomerCardLayout at the viewport's width. Because sizeHint, paint, clicks and tooltips all use
 * that layout, they agree on every rectangle. Measured info chips are cached per customer id, and
 * the derived fonts follow the view's font; a font change drops the whole cache. Hover is set from
 * outside through setHover and forgotten on model reset.
 */
#include "views/customers/customer_card_delegate.h"

#include "blocs/customers/customer_filter.h"
#include "views/customers/customer_list_model.h"
#include "widgets/icons.h"
#include "widgets/palette.h"
#include "widgets/plain_tool_tip.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {
struct ChipLook
{
    QColor background;
    QColor text;
};

// Colors follow CustomerFilters::statusOf; the grey fallback after the switch is reached only for
// a status outside the three enumerators.
ChipLook statusLook(const User& user)
{
    switch (CustomerFilters::statusOf(user)) {
    case CustomerStatus::Suspended:
        return {Palette::kRedLight, Palette::kRedDark};
    case CustomerStatus::Pending:
        return {Palette::kOrangeLight, Palette::kOrangeDark};
    case CustomerStatus::Active:
        return {Palette::kGreenLight, Palette::kSuccess};
    }
    return {Palette::kHeaderGrey, Palette::kIconGrey};
}

ChipLook planLook(const User& user)
{
    return user.isPremium ? ChipLook{Palette::kPurpleLight, Palette::kPurpleDark}
                          : ChipLook{Palette::kHeaderGrey, Palette::kIconGrey};
}

// Fully rounded ends: the corner radius is half the height, so a 22 px chip gets 11 px radii; the
// text is centered on one line and not elided.
void paintChip(QPainter* painter, const QRect& rect, const QString& text, const ChipLook& look,
               const QFont& font)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(look.background);
    painter->drawRoundedRect(QRectF(rect), rect.height() / 2.0, rect.height() / 2.0);
    painter->setFont(font);
    painter->setPen(look.text);
    painter->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
}

// Takes the color by value and replaces only its alpha, e.g. 0x1C gives a faint wash of the
// action's color behind an icon button.
QColor tint(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}
} // namespace

CustomerCardDelegate::CustomerCardDelegate(CustomerListModel* model, QAbstractItemView* view)
    : QStyledItemDelegate(view), m_model(model), m_view(view), m_baseFont(view->font()), m_fonts(m_baseFont)
{
    // A reset forgets the hovered button; the chip cache is kept, since it is keyed by customer id
    // and checked against each record when next used.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        m_hoverIndex = QPersistentModelIndex();
        m_hoverAction.reset();
    });
}

const CustomerCardLayout::MeasuredChips& CustomerCardDelegate::chipsOf(int row) const
{
    const User& user = m_model->userAt(row);
    // fonts() runs before the lookup because it may clear m_chips, which would leave a found
    // iterator dangling.
    const CustomerCardLayout::Fonts& measuredIn = fonts(); // a new font empties the cache first
    auto found = m_chips.find(user.id);
    // A missing entry is measured and inserted; an entry whose stored values no longer match the
    // record is measured again in place.
    if (found == m_chips.end())
        found = m_chips.insert(user.id, CustomerCardLayout::measure(user, measuredIn));
    else if (!found->isOf(user)) // changed by a reload
        *found = CustomerCardLayout::measure(user, measuredIn);
    return *found;
}

const CustomerCardLayout::Fonts& CustomerCardDelegate::fonts() const
{
    // Compared on every call, so a font set later, e.g. by a style sheet, rebuilds the derived
    // fonts and drops every measurement taken in the old ones.
    if (m_view->font() != m_baseFont) {
        m_baseFont = m_view->font();
        m_fonts = CustomerCardLayout::Fonts(m_baseFont);
        m_chips.clear();
    }
    return m_fonts;
}

QRect CustomerCardDelegate::rowRect(const QRect& rect) const
{
    return QRect(rect.left(), rect.top(), m_view->viewport()->width(), rect.height());
}

CustomerCardLayout CustomerCardDelegate::layoutOf(int row, const QRect& rect) const
{
    return CustomerCardLayout(m_model->userAt(row), chipsOf(row), fonts(), rowRect(rect));
}

void CustomerCardDelegate::setHover(const QModelIndex& index, std::optional<CustomerAction> action)
{
    m_hoverIndex = action ? QPersistentModelIndex(index) : QPersistentModelIndex();
    m_hoverAction = action;
}

QSize CustomerCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // A default QRect has left 0, so this is just the viewport width, the same width paint lays
    // the row out at.
    const int width = rowRect(QRect()).width();
    return {width, CustomerCardLayout::rowHeight(chipsOf(index.row()), width)};
}

void CustomerCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    const int row = index.row();
    const User& user = m_model->userAt(row);
    const CustomerCardLayout layout = layoutOf(row, option.rect);
    // Device pixel ratio for the icon pixmaps so they stay sharp on high-density screens; 1.0 when
    // the painter has no device.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // A selected or focused card gets a 2 px blue border instead of the 1 px border color.
    const bool current = (option.state & QStyle::State_Selected) || (option.state & QStyle::State_HasFocus);
    painter->setPen(QPen(current ? Palette::kBlue : Palette::kBorder, current ? 2 : 1));
    painter->setBrush(Qt::white);
    painter->drawRoundedRect(QRectF(layout.card()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);

    // The avatar: the name's first character in upper case ("?" for an empty name).
    painter->setPen(Qt::NoPen);
    painter->setBrush(Palette::kLightBlue);
    painter->drawEllipse(layout.avatar());
    painter->setFont(fonts().avatar);
    painter->setPen(Palette::kDarkBlue);
    // The first character, both halves of a surrogate pair included.
    const qsizetype firstLength = !user.name.isEmpty() && user.name.at(0).isHighSurrogate() ? 2 : 1;
    const QString initial = user.name.isEmpty() ? QStringLiteral("?") : user.name.left(firstLength).toUpper();
    painter->drawText(layout.avatar(), Qt::AlignCenter, initial);

    painter->setFont(fonts().name);
    painter->setPen(Palette::kText);
    // The name and e-mail are elided to the widths the layout gave them, so they never run into
    // the chips or buttons.
    painter->drawText(
        layout.name(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetrics(fonts().name).elidedText(user.name, Qt::ElideRight, layout.name().width()));
    paintChip(painter, layout.statusChip(), CustomerCardLayout::statusText(user), statusLook(user),
              fonts().chip);
    paintChip(painter, layout.planChip(), CustomerCardLayout::planText(user), planLook(user), fonts().chip);
    painter->setFont(fonts().email);
    painter->setPen(Palette::kMutedText);
    painter->drawText(
        layout.email(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetrics(fonts().email).elidedText(user.email, Qt::ElideRight, layout.email().width()));

    paintButtons(painter, layout, row, ratio);
    paintChips(painter, layout, user);
    painter->restore();
}

void CustomerCardDelegate::paintButtons(QPainter* painter, const CustomerCardLayout& layout, int row,
                                        qreal ratio) const
{
    // Hover counts only on the row held by m_hoverIndex; a persistent index that became invalid
    // turns hover off everywhere.
    const bool hoverRow = m_hoverIndex.isValid() && m_hoverIndex.row() == row;
    for (const CustomerCardLayout::Button& button : layout.buttons()) {
        const QColor color = CustomerActions::color(button.action);
        const bool hovered = hoverRow && m_hoverAction == button.action;
        const QRectF rect(button.rect);
        const bool isStatus = button.action == CustomerAction::Approve ||
                              button.action == CustomerAction::Suspend ||
                              button.action == CustomerAction::Reactivate;
        painter->setPen(Qt::NoPen);
        if (isStatus) {
            painter->setBrush(hovered ? color.darker(115) : color);
            painter->drawRoundedRect(rect, 8, 8);
            // The 12 px padding, 16 px icon and 6 px gap give the label its 34 px offset and match
            // the status button width computed by the layout.
            const QRect icon(button.rect.left() + 12, button.rect.center().y() - 7, 16, 16);
            painter->drawPixmap(
                icon, Icons::pixmap(CustomerActions::iconName(button.action), Qt::white, 16, ratio));
            painter->setFont(fonts().button);
            painter->setPen(Qt::white);
            painter->drawText(button.rect.adjusted(12 + 16 + 6, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              CustomerActions::label(button.action));
        } else {
            // Icon buttons get a translucent wash (alpha 0x1C, 0x40 when hovered) with a 20 px
            // icon centered: in a 34 px button it sits 7 px from each edge.
            painter->setBrush(tint(color, hovered ? 0x40 : 0x1C));
            painter->drawRoundedRect(rect, 8, 8);
            const QPoint icon(button.rect.left() + (button.rect.width() - 20) / 2,
                              button.rect.top() + (button.rect.height() - 20) / 2);
            painter->drawPixmap(icon,
                                Icons::pixmap(CustomerActions::iconName(button.action), color, 20, ratio));
        }
    }
}

void CustomerCardDelegate::paintChips(QPainter* painter, const CustomerCardLayout& layout, const User&) const
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QFontMetrics metrics(fonts().info);
    painter->setFont(fonts().info);
    painter->setPen(Palette::kMutedText);
    for (const CustomerCardLayout::PlacedChip& placed : layout.chips()) {
        const QRect rect = placed.rect;
        const int size = CustomerCardLayout::kInfoIcon;
        // The icon is centered vertically with a 1 px downward nudge; the text starts 4 px after
        // it, the same 4 px that measure() adds to each chip width.
        painter->drawPixmap(QPoint(rect.left(), rect.center().y() - size / 2 + 1),
                            Icons::pixmap(placed.chip.icon, Palette::kHintGrey, size, ratio));
        const QRect text = rect.adjusted(size + 4, 0, 0, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          metrics.elidedText(placed.chip.text, Qt::ElideRight, text.width()));
    }
}

bool CustomerCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                       const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Other mouse buttons and clicks outside any row are ignored and leave the press record as it
    // was.
    if (mouse->button() != Qt::LeftButton || !index.isValid())
        return false;
    const std::optional<CustomerAction> action =
        layoutOf(index.row(), option.rect).actionAt(mouse->position().toPoint());
    if (type == QEvent::MouseButtonPress) {
        // A press away from any button clears the record, so a later release over a button does
        // nothing.
        m_pressedIndex = action ? QPersistentModelIndex(index) : QPersistentModelIndex();
        m_pressedAction = action;
        return false; // the press also makes the card current
    }
    // The release must hit the same action on the same row as the press, so dragging off a button
    // or onto another cancels the click; every left release over a row clears the record.
    const bool sameButton = action && m_pressedAction == action && m_pressedIndex == index;
    m_pressedIndex = QPersistentModelIndex();
    m_pressedAction.reset();
    if (!sameButton)
        return false;
    emit actionTriggered(index.row(), *action);
    return true;
}

bool CustomerCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                     const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const CustomerCardLayout layout = layoutOf(index.row(), option.rect);
    // The tooltip's area is the button's rectangle, so the tooltip hides once the cursor leaves
    // that button.
    if (const std::optional<CustomerAction> action = layout.actionAt(event->pos())) {
        QToolTip::showText(event->globalPos(), plainToolTip(CustomerActions::label(*action)),
                           view->viewport(), *layout.buttonRect(*action));
        return true;
    }
    if (layout.name().contains(event->pos())) {
        // The name may be cut short with an ellipsis.
        const QString name = m_model->userAt(index.row()).name;
        QToolTip::showText(event->globalPos(), plainToolTip(name), view->viewport(), layout.name());
        return true;
    }
    // Info chips show their full text, which may have been elided when painted.
    for (const CustomerCardLayout::PlacedChip& placed : layout.chips()) {
        if (placed.rect.contains(event->pos())) {
            QToolTip::showText(event->globalPos(), plainToolTip(placed.chip.text), view->viewport(),
                               placed.rect);
            return true;
        }
    }
    // Over any other part of the card the tooltip is hidden and the event is taken, so the base
    // class shows no tooltip of its own.
    QToolTip::hideText();
    return true;
}
