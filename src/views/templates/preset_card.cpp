/*
 * Paints the whole card on a QAbstractButton: a rounded box, a light blue tile with a centred
 * e-mail icon, the bold title elided to one line, and the description lines from ElidedLines.
 * tileRect() is shared by paintEvent and resizeEvent, so the child Preview tool button stays in
 * the tile's top-right corner at any size. Clicks on the card come from QAbstractButton, while the
 * Preview button emits previewRequested.
 */
#include "views/templates/preset_card.h"

#include "widgets/elided_lines.h"
#include "widgets/icons.h"
#include "widgets/palette.h"
#include "widgets/plain_tool_tip.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {
constexpr int kPadding = 12;
constexpr int kRadius = 10;
// Height reserved below the tile; tileRect subtracts it from the tile's height.
constexpr int kTextBlock = 78; // title and two description lines under the tile

} // namespace

PresetCard::PresetCard(EmailTemplatePreset preset, QWidget* parent)
    : QAbstractButton(parent), m_preset(std::move(preset)), m_previewButton(new QToolButton(this))
{
    setObjectName(QStringLiteral("presetCard"));
    setFocusPolicy(Qt::StrongFocus);
    // Hover events make entering and leaving repaint, so the underMouse highlight in paintEvent
    // follows the pointer.
    setAttribute(Qt::WA_Hover); // repaint on enter and leave
    setCursor(Qt::PointingHandCursor);
    setText(m_preset.title);
    setAccessibleName(m_preset.title);
    setPlainToolTip(this, m_preset.description);
    setMinimumSize(180, 120);

    m_previewButton->setObjectName(QStringLiteral("presetPreviewButton"));
    m_previewButton->setIcon(Icons::icon(QStringLiteral("eye"), Palette::kDarkBlue));
    m_previewButton->setIconSize(QSize(18, 18));
    m_previewButton->setToolTip(QStringLiteral("Preview"));
    m_previewButton->setAccessibleName(QStringLiteral("Preview"));
    m_previewButton->setAccessibleDescription(m_preset.title);
    m_previewButton->setCursor(Qt::PointingHandCursor);
    m_previewButton->setStyleSheet(Palette::sheet(QStringLiteral(
        "QToolButton { background: white; border: 1px solid @lightBlueBorder; border-radius: 16px;"
        " padding: 6px; }"
        "QToolButton:hover { background: @lightBlue; }"
        "QToolButton:focus { border: 2px solid @focusRing; padding: 5px; }")));
    connect(m_previewButton, &QToolButton::clicked, this, &PresetCard::previewRequested);
}

QRect PresetCard::tileRect() const
{
    // Example: a 240 by 200 card gives a tile at (12, 12) of 216 by max(40, 200 - 24 - 78) = 98.
    // The tile is never shorter than 40.
    return QRect(kPadding, kPadding, width() - 2 * kPadding, qMax(40, height() - 2 * kPadding - kTextBlock));
}

void PresetCard::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    const QRect tile = tileRect();
    const QSize hint = m_previewButton->sizeHint();
    // Inset 6 from the tile's right and top edges. The button is resized to its hint each time, so
    // the position uses the same size it will have.
    m_previewButton->move(tile.right() - hint.width() - 6, tile.top() + 6);
    m_previewButton->resize(hint);
}

void PresetCard::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // animateClick shows the pressed state briefly before clicked is emitted. Space is left to
        // the base class.
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PresetCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps a one-pixel pen on whole pixels and inside the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool highlighted = underMouse() || isDown();
    p.setPen(QPen(hasFocus() ? Palette::kFocusRing : Palette::kBorder, hasFocus() ? 2 : 1));
    p.setBrush(highlighted ? Palette::kPaleBlue : QColor(Qt::white));
    p.drawRoundedRect(box, kRadius, kRadius);

    const QRect tile = tileRect();
    QPainterPath tilePath;
    tilePath.addRoundedRect(tile, 8, 8);
    p.fillPath(tilePath, Palette::kLightBlue);
    // Half the tile height, clamped to 24 through 56, so the 98-pixel example tile gets a 49-pixel
    // icon.
    const int iconSize = qBound(24, tile.height() / 2, 56);
    p.drawPixmap(
        QRect(tile.center().x() - iconSize / 2, tile.center().y() - iconSize / 2, iconSize, iconSize),
        Icons::pixmap(QStringLiteral("email"), Palette::kBlue, iconSize, devicePixelRatioF()));

    const int textWidth = width() - 2 * kPadding;
    // QRect::bottom is top + height - 1, so the example tile (top 12, height 98) puts the title at
    // y = 109 + 10 = 119.
    int y = tile.bottom() + 10;
    QFont titleFont = font();
    titleFont.setPointSizeF(font().pointSizeF() + 1);
    titleFont.setBold(true);
    const QFontMetrics titleMetrics(titleFont);
    p.setFont(titleFont);
    p.setPen(Palette::kText);
    p.drawText(QRect(kPadding, y, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               titleMetrics.elidedText(m_preset.title, Qt::ElideRight, textWidth));
    y += titleMetrics.height() + 4;

    const QFont bodyFont = font();
    const QFontMetrics bodyMetrics(bodyFont);
    p.setFont(bodyFont);
    p.setPen(Palette::kMutedText);
    // Each returned line is drawn one body line height below the previous one.
    for (const QString& line : ElidedLines::of(m_preset.description, bodyFont, textWidth, 2)) {
        p.drawText(QRect(kPadding, y, textWidth, bodyMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   line);
        y += bodyMetrics.height();
    }
}
