/*
 * Builds the "Profile Information" card: a title, the avatar, the plan badge, an optional expiry
 * line, five profile fields and an "Update Profile" button. showUser refreshes only the avatar,
 * badge and expiry. fillFields writes the fields only when it is called, so the page can call
 * showUser on every state change without touching edits in progress. details() reads back the four
 * editable fields, and clicks on the button and on the avatar's camera are re-emitted as
 * updateRequested and photoRequested.
 */
#include "views/profile/profile_info_card.h"

#include "core/apis.h"
#include "core/date_format.h"
#include "views/profile/plan_badge.h"
#include "views/profile/profile_avatar.h"
#include "views/profile/profile_text_field.h"
#include "widgets/loading_button.h"
#include "widgets/palette.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QLabel* cardTitle(const QString& text, QWidget* parent)
{
    auto* title = new QLabel(text, parent);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 20px; font-weight: bold; color: @text;")));
    return title;
}
} // namespace

ProfileInfoCard::ProfileInfoCard(QWidget* parent)
    : CardPanel(parent), m_avatar(new ProfileAvatar(this)), m_badge(new PlanBadge(this)),
      m_expiry(new QLabel(this)), m_name(new ProfileTextField(QStringLiteral("Business Name"), {}, this)),
      m_email(new ProfileTextField(QStringLiteral("Business Email"), {.editable = false}, this)),
      m_phone(new ProfileTextField(QStringLiteral("Business Phone"), {}, this)),
      m_address(new ProfileTextField(QStringLiteral("Business Address"), {.lines = 3}, this)),
      m_website(new ProfileTextField(QStringLiteral("Website"), {}, this)),
      m_update(new LoadingButton(QStringLiteral("Update Profile"), this))
{
    setObjectName(QStringLiteral("profileInfoCard"));
    m_name->editor()->setObjectName(QStringLiteral("businessNameField"));
    m_email->editor()->setObjectName(QStringLiteral("businessEmailField"));
    m_phone->editor()->setObjectName(QStringLiteral("businessPhoneField"));
    m_address->editor()->setObjectName(QStringLiteral("businessAddressField"));
    m_website->editor()->setObjectName(QStringLiteral("websiteField"));
    m_expiry->setObjectName(QStringLiteral("premiumExpiry"));
    m_expiry->setTextFormat(Qt::PlainText);
    m_expiry->setStyleSheet(Palette::sheet(QStringLiteral("color: @mutedText; font-size: 13px;")));
    // The line stays hidden until showUser finds a premium user with a valid expiry date.
    m_expiry->hide();

    m_update->setObjectName(QStringLiteral("updateProfileButton"));
    m_update->setProperty("primary", false);
    // Focus swaps 2px of padding for a 2px border, so the button keeps its size. The disabled look
    // uses the hover blue.
    m_update->setStyleSheet(Palette::sheet(QStringLiteral(
        "QPushButton { background: @blue; color: white; border: none; border-radius: 8px;"
        " padding: 12px 16px; font-size: 15px; font-weight: 600; }"
        "QPushButton:hover { background: @blueHover; }"
        "QPushButton:focus { outline: none; border: 2px solid @focusRing; padding: 10px 14px; }"
        "QPushButton:disabled { background: @blueHover; }")));
    connect(m_update, &QPushButton::clicked, this, &ProfileInfoCard::updateRequested);
    connect(m_avatar, &ProfileAvatar::photoRequested, this, &ProfileInfoCard::photoRequested);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(14);
    layout->addWidget(cardTitle(QStringLiteral("Profile Information"), this));
    layout->addWidget(m_avatar, 0, Qt::AlignHCenter);
    layout->addWidget(m_badge, 0, Qt::AlignHCenter);
    layout->addWidget(m_expiry, 0, Qt::AlignHCenter);
    for (ProfileTextField* field : {m_name, m_email, m_phone, m_address, m_website})
        layout->addWidget(field);
    layout->addSpacing(6);
    layout->addWidget(m_update);
    layout->addStretch();
}

void ProfileInfoCard::showUser(const std::optional<User>& user)
{
    // The initial of the name; "U" with no stored user or an empty name.
    const QString letter = user && !user->name.isEmpty() ? user->name.left(1).toUpper() : QStringLiteral("U");
    // The photo stays an empty QUrl, meaning no photo, when there is no user, no image, or an
    // empty image path. Otherwise Apis::storageAddress turns the stored path into an address.
    QUrl photo;
    if (user && user->image && !user->image->isEmpty())
        photo = Apis::storageAddress(*user->image);
    m_avatar->setContent(letter, photo);

    const bool premium = user && user->isPremium;
    m_badge->setPremium(premium);
    // premium is true only when user holds a value, so user-> is dereferenced only in that case.
    // The date must also be present and valid.
    const bool expiry = premium && user->premiumExpiresAt && user->premiumExpiresAt->isValid();
    if (expiry) {
        // The static DateFormat is built once on first use. The pattern gives a three-letter
        // month, a two-digit day and a four-digit year.
        static const DateFormat kDate(u"MMM dd, yyyy");
        m_expiry->setText(QStringLiteral("Expires: ") + kDate.format(*user->premiumExpiresAt));
    }
    m_expiry->setVisible(expiry);
}

void ProfileInfoCard::fillFields(const std::optional<User>& user)
{
    m_name->setText(user ? user->name : QString());
    m_email->setText(user ? user->email : QString());
    // A phone, address or website missing from the user becomes empty text, so no earlier content
    // is left in the field.
    m_phone->setText(user ? user->phone.value_or(QString()) : QString());
    m_address->setText(user ? user->address.value_or(QString()) : QString());
    m_website->setText(user ? user->website.value_or(QString()) : QString());
}

ProfileDetails ProfileInfoCard::details() const
{
    // The email is not included. The order name, phone, address, website fills ProfileDetails'
    // members in their declared order.
    return {m_name->text(), m_phone->text(), m_address->text(), m_website->text()};
}

void ProfileInfoCard::setSaving(bool saving)
{
    m_update->setLoading(saving);
}

void ProfileInfoCard::setUploading(bool uploading)
{
    // Only the camera button is disabled during an upload; the rest of the card stays usable.
    m_avatar->cameraButton()->setEnabled(!uploading);
}
