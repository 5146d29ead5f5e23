/*
 * Draws one dashboard statistic card and turns mouse and key input into its optional tap action.
 * The constructor lays out labels for the title, the icon badge, the value and the subtitle.
 * paintEvent draws the rounded white frame, whose border takes the accent colour while a tappable
 * card is hovered or focused. Mouse release, keys and the accessible press all go through tap, the
 * only place the action runs.
 */
#include "views/dashboard/stat_card.h"

#include "views/dashboard/stat_card_accessible.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr int kRadius = 12;
constexpr int kIconBox = 44;
constexpr int kIconSize = 24;

// The accent-tinted square with the icon in the accent colour.
QLabel* iconBadge(const QString& icon, const QColor& accent, QWidget* parent)
{
    QColor tint = accent;
    // Ten percent alpha for the badge background; the HexArgb form below keeps that alpha in the
    // style sheet text, where HexRgb would drop it.
    tint.setAlphaF(0.10);
    auto* badge = new QLabel(parent);
    badge->setObjectName(QStringLiteral("statIcon"));
    badge->setFixedSize(kIconBox, kIconBox);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(Icons::pixmap(icon, accent, kIconSize));
    badge->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 8px;").arg(tint.name(QColor::HexArgb)));
    return badge;
}

QLabel* textLabel(const QString& text, const QString& objectName, const QString& css, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(css);
    return label;
}
} // namespace

StatCard::StatCard(const QString& title, const QString& value, const std::optional<QString>& subtitle,
                   const QString& icon, const QColor& accent, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_title(title), m_value(value), m_subtitle(subtitle), m_accent(accent),
      m_onTap(std::move(onTap))
{
    // Registers the accessibility factory; calls from every card install it only once.
    StatCardAccessible::installFactory();
    setObjectName(QStringLiteral("statCard"));
    setFixedSize(kSize);
    setAccessibleName(title);
    // The value with the subtitle appended, e.g. value "12" and subtitle "Today" give "12 Today".
    setAccessibleDescription(m_subtitle ? value + QLatin1Char(' ') + *m_subtitle : value);
    if (m_onTap) {
        // Only a card with an action is marked clickable for style sheets and takes keyboard
        // focus; the others stay out of the Tab order.
        setProperty("clickable", true);
        setFocusPolicy(Qt::StrongFocus);
    }

    auto* titleLabel = textLabel(
        title, QStringLiteral("statTitle"),
        Palette::sheet(QStringLiteral("color: @iconGrey; font-size: 15px; font-weight: 600;")), this);
    titleLabel->setWordWrap(true);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(titleLabel, 1, Qt::AlignTop);
    top->addWidget(iconBadge(icon, accent, this), 0, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addStretch(1);
    QFont valueFont = font();
    valueFont.setPointSize(28);
    valueFont.setBold(true);
    auto* valueLabel =
        textLabel(value, QStringLiteral("statValue"), Palette::sheet(QStringLiteral("color: @text;")), this);
    valueLabel->setFont(valueFont);
    layout->addWidget(valueLabel);
    if (m_subtitle)
        layout->addWidget(textLabel(*m_subtitle, QStringLiteral("statSubtitle"),
                                    Palette::sheet(QStringLiteral("color: @hintGrey; font-size: 13px;")),
                                    this));
}

void StatCard::tap()
{
    if (!m_onTap)
        return;
    // A copy: the action may replace the screen that holds this card.
    const std::function<void()> action = m_onTap;
    action();
}

void StatCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Inset by half a pixel so the 1-pixel border falls on whole pixels inside the widget instead
    // of being clipped at its edge.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.fillPath(shape, Qt::white);
    const bool highlighted = m_onTap && (m_hovered || hasFocus());
    painter.setPen(QPen(highlighted ? m_accent : Palette::kBorder, highlighted ? 1.5 : 1.0));
    painter.drawPath(shape);
}

void StatCard::mousePressEvent(QMouseEvent* event)
{
    // A press arms a tap only when the card has an action and the left button was used.
    m_pressed = m_onTap && event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void StatCard::mouseReleaseEvent(QMouseEvent* event)
{
    // The tap fires only when the armed press ends with the left button inside the card, so
    // dragging off before release cancels it.
    const bool tapped =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (tapped)
        tap();
    else
        QWidget::mouseReleaseEvent(event);
}

void StatCard::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Return, keypad Enter and Space tap a card with an action; other keys, and every key on a
    // card without one, go to QWidget.
    if (m_onTap && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StatCard::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    // Hover changes the border colour, so the card repaints.
    update();
    QWidget::enterEvent(event);
}

void StatCard::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}
