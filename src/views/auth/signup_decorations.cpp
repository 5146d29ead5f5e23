/*
 * Creates the sign-up screen's side decorations as loose children of the host and positions them
 * by hand. The constructor builds the back arrow, logo, gradient word, picture with caption,
 * illustration and three dot patterns; only the arrow reacts to clicks and forwards them as
 * backRequested. setVisible shows or hides all pieces and restacks them in a fixed order, and
 * place positions them for the host's current size, so it belongs in the host's resize handling.
 */
#include "views/auth/signup_decorations.h"

#include "resources/bundled_image.h"
#include "views/auth/dots_pattern.h"
#include "views/auth/gradient_label.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QLabel>
#include <QToolButton>

namespace {
constexpr int kPictureHeight = 180;
constexpr int kLogoHeight = 40;
constexpr int kEdge = 40;

// Scales a bundled image to 180 high, keeping its shape: a 400x300 image becomes 240x180; with no
// known size it is 180 square.
QLabel* picture(const QString& name, QWidget* host)
{
    auto* label = new QLabel(host);
    const QSize size = BundledImage::defaultSize(name);
    const int width = size.isEmpty() ? kPictureHeight : size.width() * kPictureHeight / size.height();
    label->setPixmap(BundledImage::pixmap(name, QSize(width, kPictureHeight), host->devicePixelRatioF()));
    label->setFixedSize(width, kPictureHeight);
    // Decoration only; clicks reach whatever lies beneath.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
} // namespace

SignupDecorations::SignupDecorations(QWidget* host)
    : QObject(host), m_host(host), m_back(new QToolButton(host)), m_logo(new QLabel(host)),
      m_picture(picture(QStringLiteral("signup_picture"), host)),
      m_pictureCaption(new QLabel(QStringLiteral("Sign"), host)),
      m_illustration(picture(QStringLiteral("signup_illustration"), host))
{
    m_back->setObjectName(QStringLiteral("signupBackButton"));
    m_back->setIcon(Icons::icon(QStringLiteral("arrow_back"), Palette::kBlue));
    m_back->setIconSize(QSize(28, 28));
    m_back->setFixedSize(40, 40);
    m_back->setAutoRaise(true);
    m_back->setAccessibleName(QStringLiteral("Back"));
    m_back->setToolTip(QStringLiteral("Back"));
    // The arrow's click is only forwarded; the owner of backRequested decides where to go.
    connect(m_back, &QToolButton::clicked, this, &SignupDecorations::backRequested);

    m_logo->setPixmap(BundledImage::pixmap(QStringLiteral("app_icon"), QSize(kLogoHeight, kLogoHeight),
                                           host->devicePixelRatioF()));
    m_logo->setFixedSize(kLogoHeight, kLogoHeight);
    m_logo->setAttribute(Qt::WA_TransparentForMouseEvents);

    QFont wordFont = host->font();
    wordFont.setPixelSize(20);
    wordFont.setBold(true);
    wordFont.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    m_word = new GradientLabel(QStringLiteral("ZOZIVUVU"), wordFont, host);
    m_word->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_pictureCaption->setTextFormat(Qt::PlainText);
    m_pictureCaption->setAlignment(Qt::AlignCenter);
    m_pictureCaption->setStyleSheet(
        Palette::sheet(QStringLiteral("color: @signupGreen; font-size: 28px; font-weight: bold;")));
    m_pictureCaption->setAttribute(Qt::WA_TransparentForMouseEvents);

    for (int i = 0; i < 3; ++i)
        m_dots.append(new DotsPattern(host));
}

// Raising in list order leaves the last piece on top, so the left dots lie under the picture and
// the right-hand dots above everything; hidden pieces are not raised.
void SignupDecorations::setVisible(bool visible)
{
    // Raised over the page in this order: the left dots go under the picture where the two meet.
    const QList<QWidget*> pieces{m_dots[1],        m_back,         m_logo,    m_word,   m_picture,
                                 m_pictureCaption, m_illustration, m_dots[0], m_dots[2]};
    for (QWidget* piece : pieces) {
        piece->setVisible(visible);
        if (visible)
            piece->raise();
    }
}

void SignupDecorations::place()
{
    const int w = m_host->width();
    const int h = m_host->height();
    m_back->move(24, 24);
    m_logo->move(72, 24);
    m_word->resize(m_word->sizeHint());
    // Placed 10 right of the logo and centred on its 40-unit height: a 24-high word goes to y 32.
    m_word->move(72 + kLogoHeight + 10, 24 + (kLogoHeight - m_word->height()) / 2);

    m_picture->move(kEdge + 20, 96);
    // The caption takes the picture's width and then its own height, so its centred text sits
    // under the picture, 4 below it.
    m_pictureCaption->setFixedWidth(m_picture->width());
    m_pictureCaption->adjustSize();
    m_pictureCaption->move(m_picture->x(), m_picture->geometry().bottom() + 4);

    // The illustration's bottom-right corner is 40 in from the host's bottom-right corner.
    m_illustration->move(w - kEdge - m_illustration->width(), h - kEdge - m_illustration->height());

    // All three patterns share the first one's width.
    const int dot = m_dots[0]->width();
    m_dots[0]->move(w - kEdge - dot - 40, kEdge);
    // The left pattern sits at 40 percent of the height, e.g. y 400 in a 1000-high host.
    m_dots[1]->move(kEdge, int(h * 0.4));
    // The third pattern sits 24 left of the illustration, its bottom level with the illustration's
    // bottom.
    m_dots[2]->move(m_illustration->x() - dot - 24, h - kEdge - dot);
}
