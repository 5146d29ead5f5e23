/*
 * Builds the bar's row: an optional menu button, the name with a plan badge over a subtitle, an
 * optional send-job indicator, the bell and the avatar. The buttons' clicks are re-emitted as the
 * bar's own signals. redraw reads the user from AuthRepository on each call, so it must run again
 * after the stored user changes. setNotificationCount swaps the bell's icon for one with a painted
 * count, and resizeEvent tightens margins below kCompactWidth.
 */
#include "views/home/home_app_bar.h"

#include "blocs/send_jobs/send_jobs.h"
#include "core/apis.h"
#include "core/provided_objects.h"
#include "repositories/auth_repository.h"
#include "widgets/avatar_button.h"
#include "widgets/brand.h"
#include "widgets/elided_label.h"
#include "widgets/icons.h"
#include "widgets/palette.h"
#include "widgets/send_job_indicator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

// The AuthRepository reference comes from the parent's provided objects, so the parent must
// provide one before the bar is built.
HomeAppBar::HomeAppBar(QWidget* parent)
    : QWidget(parent), m_auth(ProvidedObjects::of<AuthRepository>(parent)), m_layout(new QHBoxLayout(this)),
      m_menuButton(iconButton(QStringLiteral("menu"), QStringLiteral("Menu"))),
      m_name(new ElidedLabel(QString(), this)), m_badge(new QLabel(this)),
      m_subtitle(new ElidedLabel(QStringLiteral("Manage your business operations efficiently"), this)),
      m_avatar(new AvatarButton(this))
{
    setObjectName(QStringLiteral("homeAppBar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_menuButton->setObjectName(QStringLiteral("menuButton"));
    // Hidden by default; setMenuButtonVisible shows it for the narrow layout.
    m_menuButton->hide();
    connect(m_menuButton, &QToolButton::clicked, this, &HomeAppBar::menuRequested);

    m_name->setObjectName(QStringLiteral("userName"));
    m_name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_name->setStyleSheet(QStringLiteral("color: white; font-size: 18px; font-weight: bold;"));
    m_badge->setObjectName(QStringLiteral("planBadge"));
    m_badge->setTextFormat(Qt::PlainText);
    m_subtitle->setObjectName(QStringLiteral("appBarSubtitle"));
    m_subtitle->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 0.85); font-size: 13px;"));

    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    nameRow->addWidget(m_name);
    nameRow->addWidget(m_badge);
    nameRow->addStretch();
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addLayout(nameRow);
    texts->addWidget(m_subtitle);

    QToolButton* bell = iconButton(QStringLiteral("bell"), QStringLiteral("Notifications"));
    bell->setObjectName(QStringLiteral("notificationsButton"));
    // The count is drawn on the icon (the text stays for screen readers), so the bar keeps its width.
    bell->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_bell = bell;
    connect(bell, &QToolButton::clicked, this, &HomeAppBar::notificationsRequested);
    connect(m_avatar, &AvatarButton::clicked, this, &HomeAppBar::avatarClicked);

    // These are the wide margins; resizeEvent replaces them with the compact ones once the width
    // drops below kCompactWidth.
    m_layout->setContentsMargins(16, 12, 20, 12);
    m_layout->setSpacing(12);
    m_layout->addWidget(m_menuButton);
    m_layout->addLayout(texts, 1);
    // The indicator is added only when a SendJobs object is provided above the parent; without
    // one, the bell follows the texts directly.
    if (SendJobs* jobs = ProvidedObjects::maybeOf<SendJobs>(parent))
        m_layout->addWidget(new SendJobIndicator(*jobs, this));
    m_layout->addWidget(bell);
    m_layout->addWidget(m_avatar);
    // Fills the name, badge and avatar from the stored user, so the bar is complete before any
    // auth change arrives.
    redraw();
}

// Each icon button gets the white icon at 24 px, the same text as tooltip and accessible name, and
// a round hover highlight; the bar owns it.
QToolButton* HomeAppBar::iconButton(const QString& iconName, const QString& name)
{
    auto* button = new QToolButton(this);
    button->setIcon(Icons::icon(iconName, Qt::white));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 6px; border-radius: 18px; } "
                                         "QToolButton:hover { background: rgba(255, 255, 255, 0.2); }"));
    return button;
}

void HomeAppBar::setMenuButtonVisible(bool visible)
{
    m_menuButton->setVisible(visible);
}

void HomeAppBar::redraw()
{
    const std::optional<User> user = m_auth.getUser();
    m_name->setFullText(user ? user->name : QStringLiteral("User"));
    // With no stored user the bar shows "User" with the FREE badge.
    const bool premium = user && user->isPremium;
    m_badge->setText(premium ? QStringLiteral("PREMIUM") : QStringLiteral("FREE"));
    m_badge->setStyleSheet(
        premium ? Palette::sheet(QStringLiteral("background: @gold; color: black; font-size: 11px; "
                                                "font-weight: bold; padding: 2px 8px; border-radius: 10px;"))
                : QStringLiteral("background: rgba(255, 255, 255, 0.3); color: white; "
                                 "font-size: 11px; font-weight: bold; padding: 2px 8px; "
                                 "border-radius: 10px;"));

    // The initial of the name; "A" with no stored user or an empty name.
    const QString letter = user && !user->name.isEmpty() ? user->name.left(1).toUpper() : QStringLiteral("A");
    QUrl photo;
    // The photo stays an empty URL when there is no user, no image or an empty image path, so the
    // avatar shows only the letter.
    if (user && user->image && !user->image->isEmpty())
        photo = Apis::storageAddress(*user->image);
    m_avatar->setContent(letter, photo);
}

QIcon HomeAppBar::badgedBell(int count) const
{
    const QSize size(24, 24);
    // The pixmap is drawn at the widget's device pixel ratio so the badge stays sharp on high-DPI
    // screens.
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap = Icons::icon(QStringLiteral("bell"), Qt::white).pixmap(size, ratio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A 14 px dot in the top-right corner of the 24 px icon, spanning x from 10 to 24.
    const QRectF badge(size.width() - 14, 0, 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::kRed);
    p.drawEllipse(badge);
    QFont font = this->font();
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // Two digits would not fit the dot: a count of 3 shows "3", while 12 shows "9+".
    p.drawText(badge, Qt::AlignCenter, count > 9 ? QStringLiteral("9+") : QString::number(count));
    p.end();
    return QIcon(pixmap);
}

void HomeAppBar::setNotificationCount(int count)
{
    // A count of zero or less clears the text and restores the plain bell icon.
    m_bell->setText(count > 0 ? QString::number(count) : QString());
    m_bell->setIcon(count > 0 ? badgedBell(count) : Icons::icon(QStringLiteral("bell"), Qt::white));
    const QString name =
        count > 0 ? QStringLiteral("Notifications, %1 new").arg(count) : QStringLiteral("Notifications");
    m_bell->setAccessibleName(name);
    m_bell->setToolTip(name);
}

void HomeAppBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Brand::gradient(rect()));
}

void HomeAppBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Compact below 600: a width of 599 gives margins 8/12/12/12 and spacing 6, while 600 keeps
    // 16/12/20/12 and spacing 12.
    const bool compact = event->size().width() < kCompactWidth;
    const QMargins margins = compact ? QMargins(8, 12, 12, 12) : QMargins(16, 12, 20, 12);
    // The layout changes only when the mode flips, so resizes within one mode leave it alone.
    if (m_layout->contentsMargins() != margins) {
        m_layout->setContentsMargins(margins);
        m_layout->setSpacing(compact ? 6 : 12);
    }
}
