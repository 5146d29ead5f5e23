/*
 * Hosts the sign-up form on a white, scrolling page under a title, with decorations that appear
 * only in wide windows, and connects the form to AuthCubit. "Next" leads to submit, which
 * validates and asks the cubit to send a code to the entered e-mail. onAuthChanged mirrors the
 * cubit's loading state onto the button and acts on the outcome. m_requested marks that this
 * screen started the request, so only its own requests open the code screen or go home. applyWidth
 * runs at construction and on every resize.
 */
#include "views/auth/signup_screen.h"

#include "blocs/auth/auth_cubit.h"
#include "core/navigator.h"
#include "core/provided_objects.h"
#include "views/auth/otp_verification_screen.h"
#include "views/auth/signup_decorations.h"
#include "views/auth/signup_form.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

// m_auth is a reference taken from the parent's provided objects, so the cubit must outlive this
// screen.
SignupScreen::SignupScreen(QWidget* parent)
    : QWidget(parent), m_auth(ProvidedObjects::of<AuthCubit>(parent)), m_scroll(new QScrollArea(this)),
      m_form(nullptr), m_decorations(nullptr)
{
    setObjectName(QStringLiteral("signupScreen"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);

    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus); // no unnamed Tab stop: the controls inside take the focus
    // The page follows the viewport's width, so the page layout's margins and the centred form
    // decide where the form sits.
    m_scroll->setWidgetResizable(true);
    m_scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget#signupPage { background: white; }"));
    auto* page = new QWidget(m_scroll);
    page->setObjectName(QStringLiteral("signupPage"));
    m_pageLayout = new QVBoxLayout(page);
    m_pageLayout->setSpacing(0);
    m_pageLayout->addWidget(buildTitle());
    m_pageLayout->addSpacing(24);
    m_form = new SignupForm(page);
    // AlignHCenter centres the fixed-width form that applyWidth sets between the page margins.
    m_pageLayout->addWidget(m_form, 0, Qt::AlignHCenter);
    m_pageLayout->addStretch();
    m_scroll->setWidget(page);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);

    // The decorations are a child outside the layout and are placed by place(). They must exist
    // before applyWidth, which shows, hides and places them.
    m_decorations = new SignupDecorations(this);
    connect(m_decorations, &SignupDecorations::backRequested, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->pop();
    });
    applyWidth();

    // Matches the button to the cubit's state on arrival, in case a request is already loading.
    m_form->setLoading(std::holds_alternative<AuthLoading>(m_auth.state()));
    connect(m_form, &SignupForm::nextRequested, this, &SignupScreen::submit);
    connect(&m_auth, &CubitBase::changed, this, &SignupScreen::onAuthChanged);
}

QWidget* SignupScreen::buildTitle()
{
    auto* title = new QWidget(this);
    auto* layout = new QVBoxLayout(title);
    layout->setContentsMargins(0, 24, 0, 0);
    layout->setSpacing(6);
    auto* heading = new QLabel(QStringLiteral("Register Now!"), title);
    heading->setObjectName(QStringLiteral("signupHeading"));
    heading->setTextFormat(Qt::PlainText);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(
        Palette::sheet(QStringLiteral("color: @signupGreen; font-size: 32px; font-weight: bold;")));
    layout->addWidget(heading);
    auto* subtitle = new QLabel(QStringLiteral("to be a part of the event."), title);
    subtitle->setTextFormat(Qt::PlainText);
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setStyleSheet(Palette::sheet(QStringLiteral("color: @mutedText; font-size: 16px;")));
    layout->addWidget(subtitle);
    return title;
}

void SignupScreen::submit()
{
    // A failed validation sends nothing. The form's fields already show their messages.
    if (!m_form->validate())
        return;
    // The other values stay here until the code has been sent.
    m_requested = true;
    m_auth.sendSignupOtp(m_form->email());
}

// Keeps the value of m_requested from before the call, then clears the flag on any state that is
// not loading. For example, Next sets the flag, Loading keeps it, and OtpSent pushes the code
// screen with the details and clears it. A later OtpSent that this screen did not ask for pushes
// nothing.
void SignupScreen::onAuthChanged()
{
    const AuthState& state = m_auth.state();
    const bool loading = std::holds_alternative<AuthLoading>(state);
    m_form->setLoading(loading);
    const bool requested = m_requested;
    if (!loading)
        m_requested = false;
    Navigator* navigator = Navigator::of(this);
    if (std::holds_alternative<OtpSent>(state)) {
        if (requested && navigator)
            navigator->push(new OtpVerificationScreen(m_form->details(), navigator));
    } else if (const auto* error = std::get_if<AuthError>(&state)) {
        // Errors show whether or not this screen made the request.
        MessageBar::showError(this, error->message);
    } else if (std::holds_alternative<AuthSuccess>(state)) {
        // The code screen above answers its own verification; a success this screen asked for goes home.
        if (requested && navigator)
            navigator->pushReplacementNamed(QStringLiteral("/home"));
    }
}

// Re-runs the layout choice after each resize, after the base class has handled the event.
void SignupScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

// Chooses between the wide and narrow layouts and sizes the form. At width 1400 the margins are
// 350 each, leaving over 400, so the form is 400. At 1000 the layout is narrow with 24-unit
// margins, and the form is still capped at 400. In a very narrow window the form never drops below
// 200.
void SignupScreen::applyWidth()
{
    // The test is strictly greater, so a window exactly 1200 wide uses the narrow layout.
    m_wide = width() > kWideWindow;
    const int side = m_wide ? kWideMargin : kNarrowMargin;
    m_pageLayout->setContentsMargins(side, 0, side, 24);
    // At most 400 wide, otherwise the width between the margins.
    const int available = width() - 2 * side - m_scroll->verticalScrollBar()->sizeHint().width();
    m_form->setFixedWidth(qBound(200, available, SignupForm::kMaxWidth));
    m_decorations->setVisible(m_wide);
    if (m_wide)
        m_decorations->place();
}
