/*
 * Builds the "Change Password" card: three hidden password fields and a loading "Change Password"
 * button, then a divider and two red outlined buttons for logout and account deletion. The card
 * does no work itself and re-emits each click as changeRequested, logoutRequested or
 * deleteRequested. Its owner reads change(), calls clearFields() after a success, and drives the
 * busy looks through setChanging, setSigningOut and setDeleting.
 */
#include "views/profile/password_card.h"

#include "views/profile/profile_text_field.h"
#include "widgets/icons.h"
#include "widgets/loading_button.h"
#include "widgets/palette.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A full-width button outlined in red with an icon before its label.
QPushButton* outlinedDangerButton(const QString& text, const QString& icon, const QString& name,
                                  QWidget* parent)
{
    // The icon is tinted Palette::kRed so it matches the red text and border of the style sheet
    // below.
    auto* button = new QPushButton(Icons::buttonIcon(icon, Palette::kRed), text, parent);
    button->setObjectName(name);
    button->setIconSize(Icons::buttonIconSize());
    button->setAccessibleName(text);
    // On focus the border grows from 1px to 2px while the padding shrinks by 1px each side, from
    // 11/16 to 10/15. The button therefore keeps its size when it gains focus.
    button->setStyleSheet(Palette::sheet(QStringLiteral(
        "QPushButton { background: white; color: @red; border: 1px solid @red; border-radius: 8px;"
        " padding: 11px 16px; font-size: 15px; font-weight: 600; }"
        "QPushButton:hover { background: @redLight; }"
        "QPushButton:focus { outline: none; border: 2px solid @red; padding: 10px 15px; }"
        "QPushButton:disabled { color: @hintGrey; border-color: @hintGrey; }")));
    return button;
}
} // namespace

PasswordCard::PasswordCard(QWidget* parent)
    : CardPanel(parent), m_old(new ProfileTextField(QStringLiteral("Old Password"), {.hidden = true}, this)),
      m_new(new ProfileTextField(QStringLiteral("New Password"), {.hidden = true}, this)),
      m_confirm(new ProfileTextField(QStringLiteral("Confirm Password"), {.hidden = true}, this)),
      m_change(new LoadingButton(QStringLiteral("Change Password"), this)),
      m_logout(outlinedDangerButton(QStringLiteral("Logout"), QStringLiteral("logout"),
                                    QStringLiteral("logoutButton"), this)),
      m_delete(outlinedDangerButton(QStringLiteral("Delete Account"), QStringLiteral("delete"),
                                    QStringLiteral("deleteAccountButton"), this))
{
    setObjectName(QStringLiteral("passwordCard"));
    // Names go on the editor inside each field rather than on the ProfileTextField wrapper, so a
    // lookup by name reaches the input widget itself.
    m_old->editor()->setObjectName(QStringLiteral("oldPasswordField"));
    m_new->editor()->setObjectName(QStringLiteral("newPasswordField"));
    m_confirm->editor()->setObjectName(QStringLiteral("confirmPasswordField"));

    m_change->setObjectName(QStringLiteral("changePasswordButton"));
    m_change->setProperty("primary", false);
    // The button has no border until focused. The 2px focus border is offset by cutting the
    // padding from 12/16 to 10/14, so the size stays the same. The disabled state reuses the hover
    // purple.
    m_change->setStyleSheet(Palette::sheet(QStringLiteral(
        "QPushButton { background: @deepPurple; color: white; border: none; border-radius: 8px;"
        " padding: 12px 16px; font-size: 15px; font-weight: 600; }"
        "QPushButton:hover { background: @deepPurpleHover; }"
        "QPushButton:focus { outline: none; border: 2px solid @focusRing; padding: 10px 14px; }"
        "QPushButton:disabled { background: @deepPurpleHover; }")));
    connect(m_change, &QPushButton::clicked, this, &PasswordCard::changeRequested);
    connect(m_logout, &QPushButton::clicked, this, &PasswordCard::logoutRequested);
    connect(m_delete, &QPushButton::clicked, this, &PasswordCard::deleteRequested);

    auto* title = new QLabel(QStringLiteral("Change Password"), this);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 20px; font-weight: bold; color: @text;")));
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(Palette::sheet(QStringLiteral("background: @border;")));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(14);
    layout->addWidget(title);
    // The widgets are created in the initializer list in the order old, new, confirm, change,
    // logout, delete. That creation order is also Qt's default tab order.
    for (ProfileTextField* field : {m_old, m_new, m_confirm})
        layout->addWidget(field);
    layout->addSpacing(6);
    layout->addWidget(m_change);
    layout->addSpacing(10);
    layout->addWidget(divider);
    layout->addSpacing(10);
    layout->addWidget(m_logout);
    layout->addWidget(m_delete);
    layout->addStretch();
}

PasswordChange PasswordCard::change() const
{
    // Copies the three texts in the order old, new, confirm. Checking them is left to
    // PasswordChange::problem(), which the page calls.
    return {m_old->text(), m_new->text(), m_confirm->text()};
}

void PasswordCard::clearFields()
{
    for (ProfileTextField* field : {m_old, m_new, m_confirm})
        field->clear();
}

void PasswordCard::setChanging(bool changing)
{
    m_change->setLoading(changing);
}

void PasswordCard::setSigningOut(bool signingOut)
{
    // While signing out the button is disabled, so a second click cannot emit logoutRequested
    // again. The label returns to "Logout" once signingOut is false.
    m_logout->setEnabled(!signingOut);
    m_logout->setText(signingOut ? QStringLiteral("Logging out…") : QStringLiteral("Logout"));
}

void PasswordCard::setDeleting(bool deleting)
{
    m_delete->setEnabled(!deleting);
    m_delete->setText(deleting ? QStringLiteral("Deleting…") : QStringLiteral("Delete Account"));
}
