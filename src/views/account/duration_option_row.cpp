/*
 * A checkable, auto-exclusive button painted as one row of the duration list, so rows sharing a
 * parent uncheck each other like radio buttons. Its texts come from the duration and its price:
 * badgeText and fullText are empty unless discountPercent is above zero, while finalText always
 * gives the price to pay. The constructor joins them into the accessible name, and paintEvent lays
 * the radio, label and badge out from the left and the prices from the right. Arrow keys only emit
 * stepRequested; the owner moves the selection.
 */
#include "views/account/duration_option_row.h"

#include "widgets/palette.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kHeight = 56;
constexpr int kPadding = 14;
constexpr int kRadio = 18;
} // namespace

DurationOptionRow::DurationOptionRow(const UpgradeDuration& duration, const UpgradePrice& price,
                                     QWidget* parent)
    : QAbstractButton(parent), m_duration(duration), m_price(price)
{
    setCheckable(true);
    setAutoExclusive(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setText(duration.label);
    // Example names: "<label>, Save 15%, <final> instead of <total>" when discounted, "<label>,
    // <final>" otherwise.
    QString name = duration.label;
    if (!badgeText().isEmpty())
        name += QStringLiteral(", ") + badgeText();
    name += QStringLiteral(", ") + finalText();
    if (!fullText().isEmpty())
        name += QStringLiteral(" instead of ") + fullText();
    setAccessibleName(name);
}

QString DurationOptionRow::badgeText() const
{
    // Zero or negative discounts give no badge; 15 gives "Save 15%".
    if (m_duration.discountPercent <= 0)
        return {};
    return QStringLiteral("Save ") + QString::number(m_duration.discountPercent) + QStringLiteral("%");
}

QString DurationOptionRow::finalText() const
{
    return UpgradePricing::money(m_price.final);
}

QString DurationOptionRow::fullText() const
{
    // The full total is shown only beside a discounted price, as the struck-through figure.
    if (m_duration.discountPercent <= 0)
        return {};
    return UpgradePricing::money(m_price.total);
}

void DurationOptionRow::keyPressEvent(QKeyEvent* event)
{
    // All four arrows are consumed here, so the base class's own arrow handling is never reached;
    // other keys still toggle or click as usual.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        emit stepRequested(-1);
        return;
    case Qt::Key_Down:
    case Qt::Key_Right:
        emit stepRequested(1);
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}

QSize DurationOptionRow::sizeHint() const
{
    // The height is fixed at 56; the width of 360 is only a preference.
    return {360, kHeight};
}

void DurationOptionRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isChecked();
    // Inset by one pixel so the border pen is not cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPen border(selected ? Palette::kBlue : Palette::kBorder, selected ? 2 : 1);
    // Focus replaces the selection border; when the row is both focused and selected, the inner
    // blue line below still shows the selection.
    if (hasFocus())
        border = QPen(Palette::kFocusRing, 3);
    painter.setPen(border);
    painter.setBrush(selected ? Palette::kPaleBlue : QColor(Qt::white));
    painter.drawRoundedRect(box, 8, 8);
    if (hasFocus() && selected) {
        painter.setPen(QPen(Palette::kBlue, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), 6, 6);
    }

    // The radio mark.
    const QRectF radio(kPadding, (height() - kRadio) / 2.0, kRadio, kRadio);
    painter.setPen(QPen(selected ? Palette::kBlue : Palette::kHintGrey, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(radio);
    if (selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::kBlue);
        // Inset by 4.5 on each side, the 18px ring holds a 9px dot.
        painter.drawEllipse(radio.adjusted(4.5, 4.5, -4.5, -4.5));
    }

    QFont bold = font();
    bold.setPixelSize(15);
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Palette::kText);
    qreal x = radio.right() + 12;
    const QFontMetricsF boldMetrics(bold);
    const QString label = m_duration.label;
    // One extra pixel keeps rounding from clipping the label; the badge then starts 10 pixels
    // after it.
    painter.drawText(QRectF(x, 0, boldMetrics.horizontalAdvance(label) + 1, height()), Qt::AlignVCenter,
                     label);
    x += boldMetrics.horizontalAdvance(label) + 10;

    const QString badge = badgeText();
    if (!badge.isEmpty()) {
        QFont small = font();
        small.setPixelSize(11);
        small.setBold(true);
        const QFontMetricsF smallMetrics(small);
        // A 20px-high pill centred vertically, 7 pixels of padding each side of the text; radius
        // 10 rounds its ends fully.
        const QRectF chip(x, (height() - 20) / 2.0, smallMetrics.horizontalAdvance(badge) + 14, 20);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::kGreen);
        painter.drawRoundedRect(chip, 10, 10);
        painter.setFont(small);
        painter.setPen(Qt::white);
        painter.drawText(chip, Qt::AlignCenter, badge);
    }

    // The prices at the right: what is paid, and before it the full price struck through.
    qreal right = width() - kPadding;
    QFont priceFont = font();
    priceFont.setPixelSize(16);
    priceFont.setBold(true);
    const QString finalPrice = finalText();
    // The final price is right-aligned so it ends kPadding from the right edge; the struck full
    // price ends 10 pixels left of it.
    const qreal finalWidth = QFontMetricsF(priceFont).horizontalAdvance(finalPrice) + 1;
    painter.setFont(priceFont);
    painter.setPen(Palette::kBlue);
    painter.drawText(QRectF(right - finalWidth, 0, finalWidth, height()), Qt::AlignVCenter | Qt::AlignRight,
                     finalPrice);
    right -= finalWidth + 10;
    const QString full = fullText();
    if (!full.isEmpty()) {
        QFont struck = font();
        struck.setPixelSize(13);
        struck.setStrikeOut(true);
        const qreal fullWidth = QFontMetricsF(struck).horizontalAdvance(full) + 1;
        painter.setFont(struck);
        painter.setPen(Palette::kHintGrey);
        painter.drawText(QRectF(right - fullWidth, 0, fullWidth, height()), Qt::AlignVCenter | Qt::AlignRight,
                         full);
    }
}
