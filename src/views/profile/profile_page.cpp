/*
 * Places the profile and password cards side by side in a scroll page, with an optional
 * desktop-notification row under the password card, and connects them to a ProfileCubit built on
 * the provided AuthRepository. The cubit's changed signal drives render(), which copies the user
 * and busy flags into the cards. Each user action runs as a coroutine that awaits the cubit and
 * then shows a message bar. A QPointer checked after the await guards against the page having been
 * destroyed in the meantime. Sign-out and deletion first ask through a dialog and end on the
 * sign-in screen.
 */
#include "views/profile/profile_page.h"

#include "blocs/profile/profile_cubit.h"
#include "core/navigator.h"
#include "core/photo_file.h"
#include "core/platform/image_picker.h"
#include "core/platform/platform_services.h"
#include "core/platform/window_settings.h"
#include "core/provided_objects.h"
#include "repositories/auth_repository.h"
#include "views/profile/delete_account_dialog.h"
#include "views/profile/desktop_notifications_row.h"
#include "views/profile/logout_dialog.h"
#include "views/profile/password_card.h"
#include "views/profile/profile_info_card.h"
#include "widgets/html_renderer.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/scroll_page.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// Sign-out and deletion end on the sign-in screen with no screen of the session left behind, also when
// this page went away while the session was being ended (the navigator outlives it), and with nothing of
// the session's templates kept in the HTML previews' caches.
void showSignIn(const QPointer<Navigator>& navigator)
{
    HtmlRenderer::clearCache();
    if (navigator)
        navigator->pushNamedAndRemoveAll(QStringLiteral("/login"));
}
} // namespace

ProfilePage::ProfilePage(QWidget* parent)
    : QWidget(parent), m_cubit(new ProfileCubit(ProvidedObjects::of<AuthRepository>(parent), this))
{
    setObjectName(QStringLiteral("profilePage"));
    QWidget* content =
        ScrollPage::create(this, QStringLiteral("profileContent"), QStringLiteral("pageBackground"));
    m_info = new ProfileInfoCard(content);
    m_password = new PasswordCard(content);
    auto* cards = new QHBoxLayout(content);
    cards->setContentsMargins(16, 16, 16, 16);
    cards->setSpacing(16);
    cards->addWidget(m_info, 1, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(16);
    column->addWidget(m_password);
    // The window's settings, where the runner keeps them.
    if (auto* settings = ProvidedObjects::maybeOf<WindowSettings>(parent))
        column->addWidget(new DesktopNotificationsRow(*settings, content));
    column->addStretch();
    cards->addLayout(column, 1);

    connect(m_info, &ProfileInfoCard::updateRequested, this, [this] { updateProfile(); });
    connect(m_info, &ProfileInfoCard::photoRequested, this, [this] { uploadPhoto(); });
    connect(m_password, &PasswordCard::changeRequested, this, [this] { changePassword(); });
    connect(m_password, &PasswordCard::logoutRequested, this, &ProfilePage::confirmSignOut);
    connect(m_password, &PasswordCard::deleteRequested, this, &ProfilePage::confirmDeleteAccount);
    connect(m_cubit, &CubitBase::changed, this, &ProfilePage::render);

    // The fields are filled once here from the stored user. render() never touches them, so later
    // state changes keep unsaved edits.
    m_info->fillFields(m_cubit->state().user);
    render();
}

void ProfilePage::render()
{
    const ProfileState& state = m_cubit->state();
    m_info->showUser(state.user);
    m_info->setSaving(state.savingProfile);
    m_info->setUploading(state.uploadingPhoto);
    m_password->setChanging(state.changingPassword);
    m_password->setSigningOut(state.signingOut);
    m_password->setDeleting(state.deletingAccount);
}

QCoro::Task<> ProfilePage::updateProfile()
{
    QPointer<ProfilePage> self(this);
    const ActionResult result = co_await m_cubit->updateProfile(m_info->details());
    if (!self)
        co_return;
    // A result that neither succeeded nor failed shows no message.
    if (result.succeeded())
        MessageBar::show(this, QStringLiteral("Profile updated successfully"), MessageBar::Kind::Success);
    else if (result.failed())
        MessageBar::showError(this, result.error);
}

QCoro::Task<> ProfilePage::uploadPhoto()
{
    // Refuses a second pick while an upload is pending. render() also disables the camera button
    // during that time.
    if (m_cubit->state().uploadingPhoto)
        co_return;
    const QString path = PlatformServices::imagePicker().pickImage(this);
    if (path.isEmpty())
        co_return;
    // PhotoFile::problem returns a message for a file it rejects and nothing for an acceptable
    // one. A rejected file is reported without calling the cubit.
    if (const std::optional<QString> problem = PhotoFile::problem(path)) {
        MessageBar::showError(this, *problem);
        co_return;
    }
    QPointer<ProfilePage> self(this);
    const ActionResult result = co_await m_cubit->uploadPhoto(path);
    if (!self)
        co_return;
    if (result.succeeded()) {
        // The stored user is now the service's answer: the fields show it, unsaved edits are lost.
        m_info->fillFields(m_cubit->state().user);
        MessageBar::show(this, QStringLiteral("Profile picture updated successfully"),
                         MessageBar::Kind::Success);
    } else if (result.failed()) {
        MessageBar::showError(this, result.error);
    }
}

QCoro::Task<> ProfilePage::changePassword()
{
    const PasswordChange change = m_password->change();
    const QString problem = change.problem();
    // An empty string means the three entries passed PasswordChange's checks. Otherwise the
    // message is shown with MessageBar's default kind and nothing is sent.
    if (!problem.isEmpty()) {
        MessageBar::show(this, problem);
        co_return;
    }
    QPointer<ProfilePage> self(this);
    const ActionResult result = co_await m_cubit->changePassword(change);
    if (!self)
        co_return;
    if (result.succeeded()) {
        // The fields are cleared only on success, so after a failure the user can correct what was
        // typed.
        m_password->clearFields();
        MessageBar::show(this, QStringLiteral("Password changed successfully"), MessageBar::Kind::Success);
    } else if (result.failed()) {
        MessageBar::showError(this, result.error);
    }
}

void ProfilePage::confirmSignOut()
{
    // No new dialog opens while a sign-out or a deletion is already under way.
    if (m_cubit->state().signingOut || m_cubit->state().deletingAccount)
        return;
    auto* dialog = new LogoutDialog(this);
    // With WA_DeleteOnClose the dialog frees itself once closed, so the page keeps no pointer to
    // it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this](int result) {
        if (result == QDialog::Accepted)
            signOut();
    });
    // open() shows the dialog window-modally and returns at once; the answer arrives later through
    // finished.
    dialog->open();
}

QCoro::Task<> ProfilePage::signOut()
{
    // The navigator is taken before the await, since it may still exist after the sign-out even if
    // this page does not.
    QPointer<Navigator> navigator = Navigator::of(this);
    const ActionResult result = co_await m_cubit->signOut();
    if (result.succeeded())
        showSignIn(navigator);
}

void ProfilePage::confirmDeleteAccount()
{
    if (m_cubit->state().signingOut || m_cubit->state().deletingAccount)
        return;
    auto* dialog = new DeleteAccountDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
        // The password leaves the dialog in every case; only a confirmed, non-empty one is used.
        const QString password = dialog->takePassword();
        if (result == QDialog::Accepted && !password.isEmpty())
            deleteAccount(password);
    });
    dialog->open();
}

QCoro::Task<> ProfilePage::deleteAccount(QString password)
{
    QPointer<ProfilePage> self(this);
    QPointer<Navigator> navigator = Navigator::of(this);
    const ActionResult result = co_await m_cubit->deleteAccount(password);
    // The coroutine's own copy of the password is emptied as soon as the request completes.
    password.clear();
    if (result.succeeded()) {
        // On success the sign-in screen is shown even if the page is gone. The error bar needs the
        // page, which is why self is checked below.
        showSignIn(navigator);
        co_return;
    }
    if (self && result.failed())
        MessageBar::showError(this, result.error);
}
