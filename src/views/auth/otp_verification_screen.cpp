/*
 * Builds the sign-up code screen and sends the entered code, with the stored sign-up details, to
 * the shared AuthCubit. The constructor assembles a grey header, a scrollable page with the
 * centred form column and illustration, and four dot grids that float outside any layout. Either
 * the last digit typed or a click on Verify leads to verify(), which marks the request as this
 * screen's own. onAuthChanged then reflects each cubit state: a spinner while loading, a message
 * bar for errors and sent codes, and on success a replacement by the pending screen. applySize
 * re-fits the column width, illustration and dot positions on every resize.
 */
#include "views/auth/otp_verification_screen.h"

#include "blocs/auth/auth_cubit.h"
#include "core/navigator.h"
#include "core/provided_objects.h"
#include "resources/bundled_image.h"
#include "views/auth/dots_pattern.h"
#include "views/auth/gradient_label.h"
#include "views/auth/otp_code_row.h"
#include "views/auth/registration_pending_screen.h"
#include "widgets/loading_button.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Window heights above which the illustration appears: 150 high above 700 and 250 high above 900.
constexpr int kTallWindow = 700;
constexpr int kVeryTallWindow = 900;
// Side of each floating dot grid, used both to build the grids and to inset them from the right
// and bottom edges.
constexpr int kDotsSide = 40;

// Makes a wrapping label whose words are never read as rich text; the @-named sheet goes through
// Palette::sheet before it is applied.
QLabel* text(const QString& words, const QString& sheet, QWidget* parent, Qt::Alignment alignment)
{
    auto* label = new QLabel(words, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    label->setStyleSheet(Palette::sheet(sheet));
    return label;
}
} // namespace

// The cubit is found through the parent, so the parent must already sit where ProvidedObjects can
// find an AuthCubit.
OtpVerificationScreen::OtpVerificationScreen(SignupDetails details, QWidget* parent)
    : QWidget(parent), m_auth(ProvidedObjects::of<AuthCubit>(parent)), m_details(std::move(details))
{
    setObjectName(QStringLiteral("otpVerificationScreen"));
    setAutoFillBackground(true);
    // The Window colour with autofill paints the grey behind the transparent scroll area and page.
    QPalette background = palette();
    background.setColor(QPalette::Window, Palette::kHeaderGrey);
    setPalette(background);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // no unnamed Tab stop: the controls inside take the focus
    scroll->setWidgetResizable(true);
    // Only the scroll area and the page named otpPage are made transparent, so the widgets inside
    // keep their own backgrounds.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget#otpPage { background: transparent; }"));
    auto* page = new QWidget(scroll);
    page->setObjectName(QStringLiteral("otpPage"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 24, 0, 24);
    pageLayout->setSpacing(16);
    // buildColumn creates m_code and m_verify here; the connects and setLoading below rely on them
    // existing.
    pageLayout->addWidget(buildColumn(), 0, Qt::AlignHCenter);
    m_illustration = new QLabel(page);
    m_illustration->setObjectName(QStringLiteral("otpIllustration"));
    m_illustration->setAlignment(Qt::AlignCenter);
    pageLayout->addWidget(m_illustration);
    pageLayout->addStretch();
    scroll->setWidget(page);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addWidget(scroll, 1);

    // The grids are children of the screen itself, not of a layout, so applySize positions them by
    // hand.
    QColor dots = Palette::kHintGrey;
    dots.setAlphaF(0.5f);
    for (int i = 0; i < 4; ++i)
        m_dots.append(new DotsPattern(kDotsSide, dots, this));

    // A verification may already be running when the screen is built, so the button starts in the
    // cubit's current loading state.
    m_verify->setLoading(std::holds_alternative<AuthLoading>(m_auth.state()));
    // Both triggers go to verify(); its loading check stops a click straight after the last digit
    // from sending twice.
    connect(m_code, &OtpCodeRow::lastDigitEntered, this, &OtpVerificationScreen::verify);
    connect(m_verify, &QPushButton::clicked, this, &OtpVerificationScreen::verify);
    connect(&m_auth, &CubitBase::changed, this, &OtpVerificationScreen::onAuthChanged);
    // Runs last because it uses the column, the illustration and all four dot grids.
    applySize();
}

// The row holds a 50x50 app icon, the gradient word, a stretch, and Login and Register buttons
// that push their routes on this screen's Navigator.
QWidget* OtpVerificationScreen::buildHeader()
{
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("otpHeader"));
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(10);
    auto* icon = new QLabel(header);
    icon->setPixmap(BundledImage::pixmap(QStringLiteral("app_icon"), QSize(50, 50), devicePixelRatioF()));
    icon->setFixedSize(50, 50);
    layout->addWidget(icon);
    QFont wordFont = font();
    wordFont.setPixelSize(20);
    wordFont.setBold(true);
    wordFont.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    layout->addWidget(new GradientLabel(QStringLiteral("ZOZIVUVU"), wordFont, header));
    layout->addStretch();

    auto* login = new QPushButton(QStringLiteral("Login"), header);
    login->setObjectName(QStringLiteral("otpLoginButton"));
    // The dynamic properties "link" and "primary" are there for style-sheet selectors that style
    // these buttons.
    login->setProperty("link", true);
    login->setAccessibleName(login->text());
    login->setFlat(true);
    connect(login, &QPushButton::clicked, this,
            [this] { Navigator::of(this)->pushNamed(QStringLiteral("/login")); });
    layout->addWidget(login);
    auto* registerButton = new QPushButton(QStringLiteral("Register"), header);
    registerButton->setObjectName(QStringLiteral("otpRegisterButton"));
    registerButton->setProperty("primary", true);
    registerButton->setAccessibleName(registerButton->text());
    connect(registerButton, &QPushButton::clicked, this,
            [this] { Navigator::of(this)->pushNamed(QStringLiteral("/signup")); });
    layout->addWidget(registerButton);
    return header;
}

QWidget* OtpVerificationScreen::buildColumn()
{
    // Kept as a member because applySize sets its width on every resize.
    m_column = new QWidget(this);
    m_column->setObjectName(QStringLiteral("otpColumn"));
    auto* layout = new QVBoxLayout(m_column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(text(QStringLiteral("Register Now!"),
                           QStringLiteral("color: @signupGreen; font-size: 32px; font-weight: bold;"),
                           m_column, Qt::AlignCenter));
    layout->addWidget(text(QStringLiteral("to be a part of the event."),
                           QStringLiteral("color: @mutedText; font-size: 16px;"), m_column, Qt::AlignCenter));
    layout->addWidget(text(QStringLiteral("Fill the information carefully"),
                           QStringLiteral("color: @bodyText; font-size: 15px;"), m_column, Qt::AlignCenter));
    layout->addSpacing(16);
    layout->addWidget(text(QStringLiteral("Verify it's you"),
                           QStringLiteral("color: @signupGreen; font-size: 20px; font-weight: 600;"),
                           m_column, Qt::AlignLeft));
    layout->addWidget(text(QStringLiteral("Enter verification code"),
                           QStringLiteral("color: @mutedText; font-size: 14px;"), m_column, Qt::AlignLeft));
    layout->addSpacing(8);
    // The digit row; its code() length is checked against OtpCodeRow::kBoxes before anything is
    // sent.
    m_code = new OtpCodeRow(m_column);
    layout->addWidget(m_code, 0, Qt::AlignLeft);
    layout->addSpacing(8);
    layout->addWidget(
        text(QStringLiteral("A verification code has been sent to your mobile number and email"),
             QStringLiteral("color: @mutedText; font-size: 14px;"), m_column, Qt::AlignLeft));
    layout->addSpacing(16);
    m_verify = new LoadingButton(QStringLiteral("Verify"), m_column);
    m_verify->setObjectName(QStringLiteral("verifyButton"));
    m_verify->setMinimumSize(150, 50);
    layout->addWidget(m_verify, 0, Qt::AlignLeft);
    return m_column;
}

// Sends nothing while a request runs or the code is short; e.g. with six boxes, "12345" is ignored
// and "123456" is sent.
void OtpVerificationScreen::verify()
{
    if (m_verify->isLoading())
        return;
    const QString code = m_code->code();
    if (code.size() != OtpCodeRow::kBoxes)
        return; // an incomplete code does nothing
    // The otp goes into a copy, so m_details stays as the form gave it for the next attempt and
    // for the pending screen.
    SignupDetails details = m_details;
    details.otp = code;
    // Set before the call, so a state change reported during verifySignupOtp already sees this
    // screen as the requester.
    m_requested = true;
    m_auth.verifySignupOtp(details);
}

// Follows every cubit change, not only the ones this screen caused.
void OtpVerificationScreen::onAuthChanged()
{
    const AuthState& state = m_auth.state();
    const bool loading = std::holds_alternative<AuthLoading>(state);
    m_verify->setLoading(loading);
    // The flag is read before it is cleared: any state other than loading ends the request, so a
    // later success caused elsewhere does not navigate from here. E.g. Loading keeps it true, then
    // Success reads true, clears it and navigates.
    const bool requested = m_requested;
    if (!loading)
        m_requested = false;
    if (std::holds_alternative<AuthSuccess>(state)) {
        if (!requested)
            return;
        // The pending screen takes the form's name, email, phone and address and is parented to
        // the navigator, which swaps it in for this screen.
        if (Navigator* navigator = Navigator::of(this))
            navigator->pushReplacement(new RegistrationPendingScreen(
                m_details.name, m_details.email, m_details.phone, m_details.address, navigator));
    } else if (const auto* error = std::get_if<AuthError>(&state)) {
        // Errors are shown whoever started the request; the typed digits are left as they are.
        MessageBar::showError(this, error->message);
    } else if (std::holds_alternative<OtpSent>(state)) {
        MessageBar::show(this, QStringLiteral("OTP sent successfully"), MessageBar::Kind::Success);
    }
}

void OtpVerificationScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs on every show, so coming back to the screen also puts the cursor in the code row.
    m_code->setFocus(Qt::OtherFocusReason);
}

void OtpVerificationScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applySize();
}

// Column width: 600 in a window wider than 1200, otherwise the width less 80 but never below 240;
// e.g. 800 gives 720 and 300 gives 240.
void OtpVerificationScreen::applySize()
{
    m_column->setFixedWidth(width() > kWideWindow ? kWideColumn : qMax(240, width() - 80));
    // The illustration only in a tall window.
    const int h = height();
    if (h > kTallWindow) {
        const int side = h > kVeryTallWindow ? 250 : 150;
        // The pixmap is fetched only when the size class changes, not on every resize; its width
        // keeps a 320:250 shape, so 250 gives 320 and 150 gives 192.
        if (side != m_illustrationHeight) {
            m_illustrationHeight = side;
            m_illustration->setPixmap(BundledImage::pixmap(
                QStringLiteral("otp_illustration"), QSize(side * 320 / 250, side), devicePixelRatioF()));
            m_illustration->setFixedHeight(side);
        }
        m_illustration->show();
    } else {
        m_illustration->hide();
    }
    // The four dot grids near the corners.
    const int w = width();
    // Top-left, top-right, bottom-left and bottom-right, 16 in from the sides; the top pair sits
    // at y 90. E.g. a 1000x800 window puts the last grid at (944, 744).
    const QPoint places[] = {{16, 90},
                             {w - kDotsSide - 16, 90},
                             {16, h - kDotsSide - 16},
                             {w - kDotsSide - 16, h - kDotsSide - 16}};
    // m_dots holds the four grids made in the constructor, one for each entry of places.
    for (int i = 0; i < m_dots.size(); ++i) {
        m_dots[i]->move(places[i]);
        // Raised each time so the grids stay painted above the header and the scroll area.
        m_dots[i]->raise();
    }
}
