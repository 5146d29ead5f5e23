#include "views/auth/login_screen.h"

#include "blocs/auth/auth_cubit.h"
#include "blocs/auth/session_expiry.h"
#include "core/navigator.h"
#include "core/provided_objects.h"
#include "views/auth/login_form.h"
#include "views/auth/login_illustration.h"
#include "widgets/brand.h"
#include "widgets/message_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>

namespace {
constexpr int kCardRadius = 16;
}

LoginScreen::LoginScreen(QWidget* parent)
    : QWidget(parent), m_auth(ProvidedObjects::of<AuthCubit>(parent)), m_card(new QFrame(this)),
      m_form(nullptr)
{
    setObjectName(QStringLiteral("loginScreen"));

    QWidget* card = m_card;
    card->setObjectName(QStringLiteral("loginCard"));
    card->setMaximumWidth(kCardMaxWidth);
    card->setStyleSheet(
        QStringLiteral("QFrame#loginCard { background: white; border-radius: %1px; }").arg(kCardRadius));

    auto* cardLayout = new QHBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(0);
    m_form = new LoginForm(card);
    // Two halves of equal width.
    cardLayout->addWidget(new LoginIllustration(kCardRadius, card), 1);
    cardLayout->addWidget(m_form, 1);

    // The card is centred; a window too small for it scrolls.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // no unnamed Tab stop: the controls inside take the focus
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* centre = new QWidget(scroll);
    auto* centreLayout = new QHBoxLayout(centre);
    centreLayout->setContentsMargins(24, 24, 24, 24);
    centreLayout->addWidget(card, 0, Qt::AlignCenter);
    scroll->setWidget(centre);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // After the service ended the session: why, and who was signed in.
    if (const auto* expiry = ProvidedObjects::maybeOf<SessionExpiry>(parent))
        if (const auto notice = expiry->notice())
            m_form->showNotice(notice->message, notice->email);

    m_form->setLoading(std::holds_alternative<AuthLoading>(m_auth.state()));
    connect(m_form, &LoginForm::signInRequested, this, [this](const QString& email, const QString& password) {
        m_requested = true;
        m_auth.login(email, password);
    });
    connect(&m_auth, &CubitBase::changed, this, &LoginScreen::onAuthChanged);
}

void LoginScreen::onAuthChanged()
{
    const AuthState& state = m_auth.state();
    const bool loading = std::holds_alternative<AuthLoading>(state);
    m_form->setLoading(loading);
    const auto* waiting = std::get_if<AuthLoading>(&state);
    m_form->setWaitNote(waiting && m_requested ? waiting->note : QString());
    const bool requested = m_requested;
    if (!loading)
        m_requested = false;
    if (const auto* success = std::get_if<AuthSuccess>(&state)) {
        // Only the screen that asked answers a success: a registration finished on the code screen above
        // shows the registration-pending screen, not the home shell.
        if (!requested)
            return;
        if (success->sessionNotKept)
            MessageBar::show(window(), AuthCubit::sessionNotKeptText(), MessageBar::Kind::Info,
                             kSessionNotKeptMs);
        if (Navigator* navigator = Navigator::of(this))
            navigator->pushReplacementNamed(QStringLiteral("/home"));
    } else if (const auto* error = std::get_if<AuthError>(&state)) {
        MessageBar::showError(this, error->message);
    }
}

void LoginScreen::resizeEvent(QResizeEvent* event)
{
    // At most 800 wide, otherwise the width available inside the margins.
    m_card->setFixedWidth(qBound(320, width() - 48, kCardMaxWidth));
    QWidget::resizeEvent(event);
}

void LoginScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Brand::gradient(rect()));
    // The card's soft shadow, painted in a few translucent steps (a blur effect would cost megabytes
    // of off-screen images for the same look).
    const QRectF card(m_card->mapTo(this, QPoint(0, 0)), QSizeF(m_card->size()));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    constexpr int kSteps = 8;
    for (int i = kSteps; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 5));
        p.drawRoundedRect(card.adjusted(-i, -i + 6, i, i + 6), kCardRadius + i, kCardRadius + i);
    }
}
