/*
 * Builds the screen shown after a sign-up completes: badges, a heading, the submitted business
 * name, email, phone and address, an activation notice, a support address and a button back to
 * login. Each section comes from its own build method and is stacked in one centred column inside
 * a white scroll area. The column is created in the initializer because resizeEvent fixes its
 * width, bounded between 280 and kMaxWidth. "Back to Login" clears the navigation stack before
 * opening the login route.
 */
#include "views/auth/registration_pending_screen.h"

#include "core/apis.h"
#include "core/navigator.h"
#include "views/auth/detail_row.h"
#include "widgets/brand.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// A centred, wrapping, plain-text label; the @-named sheet goes through Palette::sheet first.
QLabel* text(const QString& words, const QString& sheet, QWidget* parent)
{
    auto* label = new QLabel(words, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(Palette::sheet(sheet));
    return label;
}

// A round badge holding an icon.
QLabel* badge(const QString& icon, const QColor& iconColor, const QString& background, int side,
              QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(side, side);
    label->setAlignment(Qt::AlignCenter);
    // The icon is half the badge's side, and a radius of half the side turns the square into a
    // circle; e.g. 96 gives a 48 icon and a 48px radius.
    label->setPixmap(Icons::pixmap(icon, iconColor, side / 2, parent->devicePixelRatioF()));
    label->setStyleSheet(
        QStringLiteral("QLabel { background: %1; border-radius: %2px; }").arg(background).arg(side / 2));
    return label;
}
} // namespace

RegistrationPendingScreen::RegistrationPendingScreen(const QString& businessName, const QString& email,
                                                     const QString& phone, const QString& address,
                                                     QWidget* parent)
    : QWidget(parent), m_column(new QWidget(this))
{
    setObjectName(QStringLiteral("registrationPendingScreen"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);

    QWidget* column = m_column;
    column->setObjectName(QStringLiteral("pendingColumn"));
    // Caps the column at 600 even before the first resizeEvent fixes its width.
    column->setMaximumWidth(kMaxWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(buildBadges());
    layout->addSpacing(8);
    auto* heading = text(QStringLiteral("Account Pending Activation"),
                         QStringLiteral("color: @text; font-size: 28px; font-weight: bold;"), column);
    heading->setObjectName(QStringLiteral("pendingHeading"));
    layout->addWidget(heading);
    layout->addWidget(text(QStringLiteral("Thank you for registering with ZozivUVU!"),
                           QStringLiteral("color: @mutedText; font-size: 16px;"), column));
    layout->addSpacing(8);
    layout->addWidget(buildDetails(businessName, email, phone, address));
    layout->addWidget(buildNotice());
    layout->addSpacing(4);
    layout->addWidget(buildSupport());
    layout->addSpacing(8);

    auto* back = new QPushButton(QStringLiteral("Back to Login"), column);
    back->setObjectName(QStringLiteral("backToLoginButton"));
    back->setAccessibleName(back->text());
    back->setFixedHeight(50);
    back->setStyleSheet(Palette::sheet(QStringLiteral(
        "QPushButton { background: @blue; color: white; border: none; border-radius: 8px; font-size: 16px;"
        " font-weight: 600; } QPushButton:hover { background: @blueHover; }"
        " QPushButton:focus { border: 2px solid @focusRing; }")));
    // pushNamedAndRemoveAll leaves no earlier route on the stack, so going back cannot return to
    // the sign-up screens.
    connect(back, &QPushButton::clicked, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->pushNamedAndRemoveAll(QStringLiteral("/login"));
    });
    layout->addWidget(back);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // no unnamed Tab stop: the controls inside take the focus
    scroll->setWidgetResizable(true);
    // White is set on the scroll area and on the page below its viewport, matching the screen's
    // white palette.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: white; }"));
    auto* page = new QWidget(scroll);
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(24, 24, 24, 24);
    // AlignCenter keeps the column in the middle both across and down when the page is larger than
    // the column.
    pageLayout->addWidget(column, 0, Qt::AlignCenter);
    scroll->setWidget(page);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

QWidget* RegistrationPendingScreen::buildBadges()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // A 96-unit check badge on the brand gradient above a 64-unit clock badge in orange on light
    // orange.
    layout->addWidget(badge(QStringLiteral("check"), Qt::white, Brand::gradientCss(), 96, box), 0,
                      Qt::AlignHCenter);
    layout->addWidget(
        badge(QStringLiteral("schedule"), Palette::kOrange, Palette::css(Palette::kOrangeLight), 64, box), 0,
        Qt::AlignHCenter);
    return box;
}

QWidget* RegistrationPendingScreen::buildDetails(const QString& businessName, const QString& email,
                                                 const QString& phone, const QString& address)
{
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("submittedDetails"));
    // The selector names this frame only; a bare QFrame rule would also reach the labels inside,
    // since QLabel derives from QFrame.
    box->setStyleSheet(Palette::sheet(QStringLiteral("QFrame#submittedDetails { background: @offWhite; "
                                                     "border: 1px solid @border; border-radius: 12px; }")));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(20, 16, 20, 4);
    layout->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Account Details Submitted:"), box);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(Palette::sheet(QStringLiteral("color: @text; font-size: 16px; font-weight: 600;")));
    layout->addWidget(title);
    layout->addSpacing(12);
    // One DetailRow for each submitted field, in form order, each under the title.
    layout->addWidget(new DetailRow(QStringLiteral("Business Name"), businessName, box));
    layout->addWidget(new DetailRow(QStringLiteral("Email"), email, box));
    layout->addWidget(new DetailRow(QStringLiteral("Phone"), phone, box));
    layout->addWidget(new DetailRow(QStringLiteral("Address"), address, box));
    return box;
}

QWidget* RegistrationPendingScreen::buildNotice()
{
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("activationNotice"));
    // The same object-name selector keeps the blue border on the notice box alone.
    box->setStyleSheet(Palette::sheet(
        QStringLiteral("QFrame#activationNotice { background: @lightBlue; border: 1px solid @lightBlueBorder;"
                       " border-radius: 12px; }")));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(8);
    auto* icon = new QLabel(box);
    icon->setPixmap(Icons::pixmap(QStringLiteral("info"), Palette::kBlue, 32, devicePixelRatioF()));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(text(QStringLiteral("Your account will be activated within 3 business days."),
                           QStringLiteral("color: @text; font-size: 15px; font-weight: 600;"), box));
    layout->addWidget(
        text(QStringLiteral("We will send you an email notification once your account is activated."),
             QStringLiteral("color: @bodyText; font-size: 14px;"), box));
    return box;
}

QWidget* RegistrationPendingScreen::buildSupport()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(text(QStringLiteral("Need help? Contact us at:"),
                           QStringLiteral("color: @mutedText; font-size: 14px;"), box));
    // Selectable by mouse and keyboard, so the support address can be copied; it is not a link.
    auto* address =
        text(Apis::supportEmail(), QStringLiteral("color: @blue; font-size: 14px; font-weight: 600;"), box);
    address->setObjectName(QStringLiteral("supportEmail"));
    address->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(address);
    return box;
}

void RegistrationPendingScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At most 600 wide, otherwise the width inside the margins (and a scroll bar).
    m_column->setFixedWidth(qBound(280, width() - 64, kMaxWidth));
}
