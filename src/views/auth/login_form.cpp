/*
 * Builds the sign-in form top to bottom and turns its input into one signal: submit() runs both
 * field checks and emits signInRequested only when both pass. The owner drives the rest through
 * setLoading, setWaitNote and showNotice. The forgot-password and sign-up links push their routes
 * on the Navigator found for this widget. The password starts hidden, and togglePasswordHidden
 * keeps the field, the eye icon and the toggle's checked state in step.
 */
#include "views/auth/login_form.h"

#include "core/navigator.h"
#include "resources/bundled_image.h"
#include "views/auth/form_text_field.h"
#include "views/auth/gradient_label.h"
#include "widgets/announced_note.h"
#include "widgets/icons.h"
#include "widgets/loading_button.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Grey for the eye icons, matching the toggle's @blueGrey text.
const QColor kHintGrey = Palette::kBlueGrey;

// Field captions share one plain-text style; each caller sets a buddy that ties the caption to its
// field.
QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(Palette::sheet(QStringLiteral("color: @slate; font-size: 14px; font-weight: 600;")));
    return label;
}

// Flat buttons marked with a "link" property that style sheets can select, named for assistive
// technology by their visible text.
QPushButton* linkButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* link = new QPushButton(text, parent);
    link->setObjectName(objectName);
    link->setProperty("link", true);
    link->setAccessibleName(text);
    link->setFlat(true);
    return link;
}
} // namespace

// The fields and the button are created before the body runs, because the layout code below and
// buildPasswordLabelRow use them.
LoginForm::LoginForm(QWidget* parent)
    : QWidget(parent), m_email(new FormTextField(QStringLiteral("User name or email address"), this)),
      m_password(new FormTextField(QStringLiteral("Your password"), this, FormTextField::Kind::Secret)),
      m_signIn(new LoadingButton(QStringLiteral("Sign in"), this))
{
    setObjectName(QStringLiteral("loginForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(8);

    layout->addWidget(buildBrandMark());
    layout->addSpacing(12);

    auto* heading = new QLabel(QStringLiteral("Sign in"), this);
    heading->setObjectName(QStringLiteral("loginHeading"));
    heading->setTextFormat(Qt::PlainText);
    heading->setStyleSheet(
        Palette::sheet(QStringLiteral("color: @ink; font-size: 26px; font-weight: bold;")));
    layout->addWidget(heading);
    layout->addSpacing(8);

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("signInNotice"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setStyleSheet(Palette::sheet(QStringLiteral(
        "color: @ink; background: @orangeLight; border-radius: 8px; padding: 10px; font-size: 14px;")));
    // Stays hidden until showNotice gets a non-empty message.
    m_notice->hide();
    layout->addWidget(m_notice);

    QLabel* emailLabel = fieldLabel(QStringLiteral("User name or email address"), this);
    emailLabel->setBuddy(m_email->lineEdit());
    layout->addWidget(emailLabel);
    m_email->lineEdit()->setObjectName(QStringLiteral("emailField"));
    // The check below only asks for some text, so a user name passes as well as an address.
    m_email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    // A text of only spaces is not empty, so it passes this check.
    m_email->setCheck([](const QString& text) {
        return text.isEmpty() ? QStringLiteral("Please enter email") : QString();
    });
    layout->addWidget(m_email);
    layout->addSpacing(4);

    layout->addWidget(buildPasswordLabelRow());
    m_password->lineEdit()->setObjectName(QStringLiteral("passwordField"));
    m_password->setCheck([](const QString& text) {
        return text.isEmpty() ? QStringLiteral("Please enter password") : QString();
    });
    layout->addWidget(m_password);

    QPushButton* forgot =
        linkButton(QStringLiteral("Forget your password"), QStringLiteral("forgotPasswordLink"), this);
    connect(forgot, &QPushButton::clicked, this,
            [this] { Navigator::of(this)->pushNamed(QStringLiteral("/forgot-password")); });
    layout->addWidget(forgot, 0, Qt::AlignRight);
    layout->addSpacing(8);

    m_signIn->setObjectName(QStringLiteral("signInButton"));
    m_signIn->setFixedHeight(56);
    m_signIn->setDefault(true);
    connect(m_signIn, &QPushButton::clicked, this, &LoginForm::submit);
    // Enter in either field submits too.
    connect(m_email->lineEdit(), &QLineEdit::returnPressed, this, &LoginForm::submit);
    connect(m_password->lineEdit(), &QLineEdit::returnPressed, this, &LoginForm::submit);
    layout->addWidget(m_signIn);
    // Sits under the button and stays empty until setWaitNote fills it.
    m_waitNote = new AnnouncedNote(this);
    m_waitNote->setObjectName(QStringLiteral("signInWaitNote"));
    layout->addWidget(m_waitNote);
    layout->addSpacing(8);

    layout->addWidget(buildSignUpRow());
    // The stretch keeps the rows packed at the top when the card is taller than the form.
    layout->addStretch();
}

QWidget* LoginForm::buildBrandMark()
{
    auto* mark = new QWidget(this);
    auto* layout = new QVBoxLayout(mark);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* icon = new QLabel(mark);
    icon->setObjectName(QStringLiteral("loginAppIcon"));
    // The device pixel ratio is passed so the image can be sized for the screen it is drawn on.
    icon->setPixmap(BundledImage::pixmap(QStringLiteral("app_icon"), QSize(64, 64), devicePixelRatioF()));
    icon->setFixedSize(64, 64);
    icon->setAccessibleName(QStringLiteral("Tavri SMS"));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    QFont wordFont = font();
    wordFont.setPixelSize(20);
    wordFont.setBold(true);
    // The letter spacing is part of the font handed to GradientLabel, whose size hint measures
    // with that same font, so the widened word still fits.
    wordFont.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    layout->addWidget(new GradientLabel(QStringLiteral("ZOZIVUVU"), wordFont, mark), 0, Qt::AlignHCenter);
    return mark;
}

QWidget* LoginForm::buildPasswordLabelRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* label = fieldLabel(QStringLiteral("Your password"), row);
    label->setBuddy(m_password->lineEdit());
    layout->addWidget(label);
    layout->addStretch();
    // The word stays "Hide" in both states; only the eye changes (crossed out while hidden).
    m_visibilityToggle =
        new QPushButton(Icons::icon(QStringLiteral("eye_off"), kHintGrey), QStringLiteral("Hide"), row);
    m_visibilityToggle->setObjectName(QStringLiteral("passwordVisibilityToggle"));
    m_visibilityToggle->setAccessibleName(QStringLiteral("Hide"));
    m_visibilityToggle->setAccessibleDescription(QStringLiteral("Shows or hides the password"));
    m_visibilityToggle->setCheckable(true);
    m_visibilityToggle->setFlat(true);
    m_visibilityToggle->setIconSize(QSize(18, 18));
    m_visibilityToggle->setStyleSheet(Palette::sheet(QStringLiteral(
        "QPushButton { border: none; background: transparent; color: @blueGrey; font-size: 14px; }")));
    // Each click flips m_passwordHidden once; the handler then sets the checked state from that
    // flag.
    connect(m_visibilityToggle, &QPushButton::clicked, this, &LoginForm::togglePasswordHidden);
    layout->addWidget(m_visibilityToggle);
    return row;
}

QWidget* LoginForm::buildSignUpRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    auto* question = new QLabel(QStringLiteral("Don't have an account? "), row);
    question->setTextFormat(Qt::PlainText);
    question->setStyleSheet(Palette::sheet(QStringLiteral("color: @blueGrey; font-size: 14px;")));
    layout->addWidget(question);
    QPushButton* signUp = linkButton(QStringLiteral("Sign up"), QStringLiteral("signUpLink"), row);
    QFont underlined = signUp->font();
    underlined.setUnderline(true);
    signUp->setFont(underlined);
    signUp->setStyleSheet(QStringLiteral("text-decoration: underline; font-size: 14px;"));
    connect(signUp, &QPushButton::clicked, this,
            [this] { Navigator::of(this)->pushNamed(QStringLiteral("/signup")); });
    layout->addWidget(signUp);
    layout->addStretch();
    return row;
}

void LoginForm::setLoading(bool loading)
{
    m_signIn->setLoading(loading);
}

void LoginForm::setWaitNote(const QString& note)
{
    m_waitNote->setNote(note);
}

void LoginForm::showNotice(const QString& message, const QString& email)
{
    m_notice->setText(message);
    // An empty message hides the box; the e-mail is written in either case, and the focus moves to
    // the password because the e-mail is already filled.
    m_notice->setVisible(!message.isEmpty());
    m_email->lineEdit()->setText(email);
    m_password->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void LoginForm::submit()
{
    // A click or Enter while the button shows its spinner is dropped, so no second request is
    // emitted.
    if (m_signIn->isLoading())
        return;
    // Both checks run, so both messages show at once.
    const bool emailOk = m_email->validate();
    const bool passwordOk = m_password->validate();
    if (emailOk && passwordOk)
        emit signInRequested(m_email->text(), m_password->text());
}

void LoginForm::togglePasswordHidden()
{
    // Flip first, then bring the field, the icon and the checked state in line with the new value:
    // hidden shows the crossed eye and leaves the toggle unchecked.
    m_passwordHidden = !m_passwordHidden;
    m_password->setTextHidden(m_passwordHidden);
    m_visibilityToggle->setIcon(
        Icons::icon(m_passwordHidden ? QStringLiteral("eye_off") : QStringLiteral("eye"), kHintGrey));
    m_visibilityToggle->setChecked(!m_passwordHidden);
}
