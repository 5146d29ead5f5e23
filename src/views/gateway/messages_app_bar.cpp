/*
 * Lays out the gradient top band of a device's message log and forwards the back button's click as
 * backRequested. The avatar's letter and photo come from the stored user of an AuthRepository
 * found through ProvidedObjects. The user is read once, in the constructor.
 */
#include "views/gateway/messages_app_bar.h"

#include "core/apis.h"
#include "core/provided_objects.h"
#include "repositories/auth_repository.h"
#include "widgets/avatar_button.h"
#include "widgets/brand.h"
#include "widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Gives the bar's icon buttons their round, borderless look; the name serves as both tooltip and
// accessible name.
QToolButton* whiteIconButton(const QIcon& icon, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 6px; border-radius: 18px; } "
                                         "QToolButton:hover { background: rgba(255, 255, 255, 0.2); }"));
    return button;
}

std::optional<User> storedUser(const QWidget* anchor)
{
    const auto* auth = ProvidedObjects::maybeOf<AuthRepository>(anchor);
    // With no AuthRepository found the result is no user, and the avatar falls back to the
    // defaults chosen below.
    return auth ? auth->getUser() : std::nullopt;
}
} // namespace

MessagesAppBar::MessagesAppBar(const QString& deviceName, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("messagesAppBar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* back =
        whiteIconButton(Icons::icon(QStringLiteral("arrow_back"), Qt::white), QStringLiteral("Back"), this);
    back->setObjectName(QStringLiteral("backButton"));
    connect(back, &QToolButton::clicked, this, &MessagesAppBar::backRequested);

    auto* name = new QLabel(deviceName, this);
    name->setObjectName(QStringLiteral("deviceName"));
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(QStringLiteral("color: white; font-size: 18px; font-weight: bold;"));
    auto* subtitle = new QLabel(QStringLiteral("Messages"), this);
    subtitle->setTextFormat(Qt::PlainText);
    subtitle->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 0.85); font-size: 13px;"));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(name);
    texts->addWidget(subtitle);

    auto* bell = whiteIconButton(Icons::icon(QStringLiteral("bell"), Qt::white),
                                 QStringLiteral("Notifications"), this);
    bell->setObjectName(QStringLiteral("notificationsButton"));

    auto* avatar = new AvatarButton(this);
    const std::optional<User> user = storedUser(parent);
    // The avatar letter is the first character of the user's name in upper case, or "A" when there
    // is no user or the name is empty.
    const QString letter = user && !user->name.isEmpty() ? user->name.left(1).toUpper() : QStringLiteral("A");
    QUrl photo;
    // A photo is set only for a non-empty image path, which Apis::storageAddress turns into a full
    // address; otherwise the URL stays empty.
    if (user && user->image && !user->image->isEmpty())
        photo = Apis::storageAddress(*user->image);
    avatar->setContent(letter, photo);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 20, 12);
    layout->setSpacing(12);
    layout->addWidget(back);
    // The stretch factor gives the name column all spare width, which pushes the bell and the
    // avatar to the right edge.
    layout->addLayout(texts, 1);
    layout->addWidget(bell);
    layout->addWidget(avatar);
}

void MessagesAppBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The gradient is painted over the current rectangle on every repaint, so it follows the bar's
    // size.
    p.fillRect(rect(), Brand::gradient(rect()));
}
