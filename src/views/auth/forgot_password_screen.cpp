/*
 * Runs the two-step password reset screen. A blue top bar with a back button sits over a scrolling
 * column that holds a stack of two steps (email, then code and new password), an error box, and
 * the Send OTP and Reset Password buttons. User actions call sendCode or resetPassword, which
 * await the PasswordResetCubit. The cubit's changed signal drives render(), the only place that
 * picks the step, the error text, which button shows and its loading state. After a successful
 * reset, the screen pops itself off the Navigator.
 */
#include "views/auth/forgot_password_screen.h"

#include "blocs/auth/password_reset_cubit.h"
#include "core/navigator.h"
#include "core/provided_objects.h"
#include "repositories/auth_repository.h"
#include "views/auth/secret_line_edit.h"
#include "widgets/icons.h"
#include "widgets/loading_button.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Caps the code field's length and is the denominator of its counter.
constexpr int kCodeLength = 6;
constexpr int kColumnWidth = 480;

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(Palette::sheet(QStringLiteral("color: @text; font-size: 18px; font-weight: bold;")));
    return label;
}
} // namespace

ForgotPasswordScreen::ForgotPasswordScreen(QWidget* parent)
    : QWidget(parent), m_cubit(new PasswordResetCubit(ProvidedObjects::of<AuthRepository>(parent), this))
{
    setObjectName(QStringLiteral("forgotPasswordScreen"));
    // Auto-fill with a white Window colour paints the screen white behind the top bar and the
    // scroll area.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);

    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("resetColumn"));
    column->setMaximumWidth(kColumnWidth);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(16);
    m_steps = new QStackedWidget(column);
    // The Maximum vertical policy keeps the stack from growing past its hint, so spare height goes
    // to the stretch at the column's end.
    m_steps->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Index 0 is the email step and index 1 the code step; render() relies on this order.
    m_steps->addWidget(buildEmailStep());
    m_steps->addWidget(buildCodeStep());
    columnLayout->addWidget(m_steps);

    m_error = new QLabel(column);
    m_error->setObjectName(QStringLiteral("resetError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(Palette::sheet(
        QStringLiteral("QLabel { background: @redLight; color: @redDark; border: 1px solid @dangerFocusRing;"
                       " border-radius: 8px; padding: 12px; font-size: 14px; }")));
    // Hidden until render() finds an error in the state.
    m_error->hide();
    columnLayout->addWidget(m_error);

    m_send = actionButton(QStringLiteral("Send OTP"), QStringLiteral("sendOtpButton"));
    m_reset = actionButton(QStringLiteral("Reset Password"), QStringLiteral("resetPasswordButton"));
    columnLayout->addWidget(m_send);
    columnLayout->addWidget(m_reset);
    columnLayout->addStretch();

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // no unnamed Tab stop: the controls inside take the focus
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget#resetPage { background: white; }"));
    auto* page = new QWidget(scroll);
    page->setObjectName(QStringLiteral("resetPage"));
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(24, 24, 24, 24);
    pageLayout->addWidget(column);
    scroll->setWidget(page);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTopBar());
    layout->addWidget(scroll, 1);

    connect(m_send, &QPushButton::clicked, this, &ForgotPasswordScreen::sendCode);
    // Return in a field does the same as its step's button: in the email field it sends the code,
    // and in the code or new password field it resets.
    connect(m_email, &QLineEdit::returnPressed, this, &ForgotPasswordScreen::sendCode);
    connect(m_reset, &QPushButton::clicked, this, &ForgotPasswordScreen::resetPassword);
    connect(m_code, &QLineEdit::returnPressed, this, &ForgotPasswordScreen::resetPassword);
    connect(m_newPassword, &QLineEdit::returnPressed, this, &ForgotPasswordScreen::resetPassword);
    connect(m_cubit, &CubitBase::changed, this, &ForgotPasswordScreen::render);
    // The first render runs once every widget exists, so the screen opens on whatever state the
    // cubit already holds.
    render();
}

QWidget* ForgotPasswordScreen::buildTopBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("resetTopBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(Palette::sheet(QStringLiteral("QWidget#resetTopBar { background: @blue; }")));
    bar->setFixedHeight(56);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 0, 16, 0);
    layout->setSpacing(8);
    auto* back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("resetBackButton"));
    back->setIcon(Icons::icon(QStringLiteral("arrow_back"), Qt::white));
    back->setIconSize(QSize(24, 24));
    back->setAutoRaise(true);
    back->setAccessibleName(QStringLiteral("Back"));
    back->setToolTip(QStringLiteral("Back"));
    // If no Navigator is found, the back button does nothing.
    connect(back, &QToolButton::clicked, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->pop();
    });
    layout->addWidget(back);
    auto* title = new QLabel(QStringLiteral("Forgot Password"), bar);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("color: white; font-size: 20px; font-weight: 600;"));
    layout->addWidget(title);
    layout->addStretch();
    return bar;
}

// Besides styling the label, this links it to the field as its buddy and copies the text into the
// field's accessible name, so each field is announced by its label.
QLabel* ForgotPasswordScreen::fieldLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(buddy);
    label->setStyleSheet(
        Palette::sheet(QStringLiteral("color: @bodyText; font-size: 14px; font-weight: 500;")));
    buddy->setAccessibleName(text);
    return label;
}

QWidget* ForgotPasswordScreen::buildEmailStep()
{
    auto* step = new QWidget(this);
    auto* layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(heading(QStringLiteral("Enter your email address"), step));
    layout->addSpacing(8);
    m_email = new QLineEdit(step);
    m_email->setObjectName(QStringLiteral("resetEmailField"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    layout->addWidget(fieldLabel(QStringLiteral("Email"), m_email, step));
    layout->addWidget(m_email);
    return step;
}

QWidget* ForgotPasswordScreen::buildCodeStep()
{
    auto* step = new QWidget(this);
    auto* layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(heading(QStringLiteral("Enter OTP and new password"), step));
    layout->addSpacing(8);

    m_code = new QLineEdit(step);
    m_code->setObjectName(QStringLiteral("resetCodeField"));
    m_code->setMaxLength(kCodeLength);
    // Digits-only is only an input method hint; the field itself accepts any characters, up to 6
    // of them.
    m_code->setInputMethodHints(Qt::ImhDigitsOnly);
    layout->addWidget(fieldLabel(QStringLiteral("OTP"), m_code, step));
    layout->addWidget(m_code);
    m_codeCounter = new QLabel(step);
    m_codeCounter->setObjectName(QStringLiteral("resetCodeCounter"));
    m_codeCounter->setAlignment(Qt::AlignRight);
    m_codeCounter->setStyleSheet(Palette::sheet(QStringLiteral("color: @mutedText; font-size: 12px;")));
    // Shows the typed length over the limit, e.g. "3/6" after three digits. It also runs once
    // right away, so the counter reads "0/6" before any typing.
    auto updateCounter = [this] {
        m_codeCounter->setText(QStringLiteral("%1/%2").arg(m_code->text().size()).arg(kCodeLength));
    };
    updateCounter();
    connect(m_code, &QLineEdit::textChanged, this, updateCounter);
    layout->addWidget(m_codeCounter);

    m_newPassword = new SecretLineEdit(step);
    m_newPassword->setObjectName(QStringLiteral("resetNewPasswordField"));
    layout->addWidget(fieldLabel(QStringLiteral("New Password"), m_newPassword, step));
    layout->addWidget(m_newPassword);
    return step;
}

LoadingButton* ForgotPasswordScreen::actionButton(const QString& text, const QString& objectName)
{
    auto* button = new LoadingButton(text, this);
    button->setObjectName(objectName);
    button->setFixedHeight(48);
    // The reset screen's buttons are blue, not the brand gradient.
    button->setStyleSheet(Palette::sheet(QStringLiteral(
        "QPushButton { background: @blue; color: white; border: none; border-radius: 8px; font-size: 16px;"
        " font-weight: 600; } QPushButton:hover { background: @blueHover; }"
        " QPushButton:disabled { background: @blue; color: rgba(255, 255, 255, 0.7); }"
        " QPushButton:focus { border: 2px solid @focusRing; }")));
    return button;
}

void ForgotPasswordScreen::render()
{
    const PasswordResetState& state = m_cubit->state();
    m_error->setText(state.error);
    m_error->setVisible(!state.error.isEmpty());
    // Any step other than 2 shows the email page, including the initial one.
    const bool codeStep = state.step == 2;
    m_steps->setCurrentIndex(codeStep ? 1 : 0);
    // The stack is as tall as the step shown, so the error box and the button follow it closely.
    for (int i = 0; i < m_steps->count(); ++i)
        m_steps->widget(i)->setSizePolicy(QSizePolicy::Preferred, i == m_steps->currentIndex()
                                                                      ? QSizePolicy::Maximum
                                                                      : QSizePolicy::Ignored);
    // Asks the column's layout to re-read the stack's size hint, now that the hidden step is
    // Ignored and no longer counts.
    m_steps->updateGeometry();
    // Only one of the two buttons shows, and only that one can show its loading state; being busy
    // on the email step spins Send OTP alone.
    m_send->setVisible(!codeStep);
    m_reset->setVisible(codeStep);
    m_send->setLoading(!codeStep && state.busy);
    m_reset->setLoading(codeStep && state.busy);
    // Focus moves only when the step changes, not on every render, so error or busy updates do not
    // interrupt typing; m_code gets the focus on any change.
    if (state.step != m_shownStep) {
        m_shownStep = state.step;
        // The focus moves on with the step, never staying on a hidden field.
        m_code->setFocus(Qt::OtherFocusReason);
    }
}

QCoro::Task<> ForgotPasswordScreen::sendCode()
{
    // The guard is needed because the screen may be destroyed while the request is awaited, for
    // instance if the user goes back; after that, this must not be touched.
    QPointer<ForgotPasswordScreen> self(this);
    const ActionResult result = co_await m_cubit->sendCode(m_email->text());
    if (!self)
        co_return;
    // A failure shows nothing here; only success gets a message.
    if (result.succeeded())
        MessageBar::show(this, QStringLiteral("OTP sent to your email"));
}

QCoro::Task<> ForgotPasswordScreen::resetPassword()
{
    QPointer<ForgotPasswordScreen> self(this);
    const ActionResult result = co_await m_cubit->resetPassword(m_code->text(), m_newPassword->text());
    // Stops if the screen is gone or the reset failed. On success it confirms, then returns to the
    // previous screen if a Navigator is found.
    if (!self || !result.succeeded())
        co_return;
    MessageBar::show(this, QStringLiteral("Password reset successfully"));
    if (Navigator* navigator = Navigator::of(this))
        navigator->pop();
}
