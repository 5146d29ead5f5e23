/*
 * Shows the animated splash and leaves the route choice to SplashCubit: each state change runs
 * render(), which replaces the route with /home or /login. A QVariantAnimation moves m_progress
 * from 0 to 1 and repaints at each step, fading the icon and title in on an ease-in curve while
 * they grow elastically from half size. Meanwhile the keyring wait note appears only if the local
 * store is still closed after the splash delay plus AuthCubit::kKeyringWaitMs, and is cleared when
 * the store opens.
 */
#include "views/splash/splash_screen.h"

#include "blocs/auth/auth_cubit.h"
#include "blocs/splash/splash_cubit.h"
#include "core/navigator.h"
#include "core/provided_objects.h"
#include "repositories/local_repository.h"
#include "resources/bundled_image.h"
#include "widgets/announced_note.h"
#include "widgets/brand.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
constexpr qreal kIconHeight = 130;
constexpr qreal kGap = 24;
const QString kTitle = QStringLiteral("TAVRI SMS");

// The common ease-in curve: cubic Bézier (0.42, 0) (1, 1).
QEasingCurve easeIn()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(1.0, 1.0), QPointF(1.0, 1.0));
    return curve;
}

QEasingCurve elasticOut()
{
    QEasingCurve curve(QEasingCurve::OutElastic);
    curve.setAmplitude(1.0);
    curve.setPeriod(0.4);
    return curve;
}

QFont titleFont(const QFont& base)
{
    QFont font = base;
    font.setPixelSize(32);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    return font;
}
} // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : QWidget(parent), m_cubit(new SplashCubit(ProvidedObjects::of<LocalRepository>(parent), this)),
      m_animation(new QVariantAnimation(this)), m_waitNote(new AnnouncedNote(this))
{
    setObjectName(QStringLiteral("splashScreen"));
    setAccessibleName(kTitle);
    connect(m_cubit, &CubitBase::changed, this, &SplashScreen::render);

    m_waitNote->setObjectName(QStringLiteral("startupWaitNote"));
    // White on the gradient, as the title.
    m_waitNote->setStyleSheet(QStringLiteral("color: white; font-size: 15px; font-weight: 600;"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 48);
    layout->addStretch();
    layout->addWidget(m_waitNote);
    auto& local = ProvidedObjects::of<LocalRepository>(parent);
    // The QPointer makes the callback do nothing if the screen was deleted before the store
    // opened.
    local.whenOpened([self = QPointer<SplashScreen>(this)] {
        if (!self)
            return;
        self->m_storeOpened = true;
        self->m_waitNote->setNote(QString());
    });
    // Counted from construction: the splash's own delay first, then the keyring wait on top of it.
    const auto waited = SplashCubit::delay() + std::chrono::milliseconds(AuthCubit::kKeyringWaitMs);
    // With this screen as context the timer is dropped if the screen goes first; a store already
    // opened suppresses the note.
    QTimer::singleShot(waited, this, [this] {
        if (!m_storeOpened)
            m_waitNote->setNote(AuthCubit::keyringWaitNote());
    });

    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(kAnimationMs);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toReal();
        update();
    });
    m_animation->start();
}

SplashScreen::~SplashScreen()
{
    m_cubit->close();
}

void SplashScreen::render()
{
    // Without a Navigator above the widget, no route changes.
    Navigator* navigator = Navigator::of(this);
    if (!navigator)
        return;
    // States other than the two navigation states leave the screen as it is.
    if (std::holds_alternative<NavigateToHomeState>(m_cubit->state())) {
        // The application-wide AuthCubit loads the stored session for the home shell (the session store is
        // open by now: the decision waited for it).
        ProvidedObjects::of<AuthCubit>(this).checkAuthStatus();
        navigator->pushReplacementNamed(QStringLiteral("/home"));
    } else if (std::holds_alternative<NavigateToLoginScreenState>(m_cubit->state()))
        navigator->pushReplacementNamed(QStringLiteral("/login"));
}

void SplashScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), Brand::gradient(rect()));

    // Built once, on the first paint, and shared by every later paint.
    static const QEasingCurve fade = easeIn();
    static const QEasingCurve grow = elasticOut();
    const qreal opacity = fade.valueForProgress(m_progress);
    // Scale runs from 0.5 towards 1.0 and can swing above 1 while the elastic curve overshoots its
    // end.
    const qreal scale = 0.5 + 0.5 * grow.valueForProgress(m_progress);
    // At progress 0 the ease-in curve gives opacity 0, so such a frame draws only the gradient.
    if (opacity <= 0.0)
        return;

    QPainterPath title;
    title.addText(0, 0, titleFont(font()), kTitle);
    const QRectF textBox = title.boundingRect();
    // The icon and title are centred together as one block: icon height, gap, then the title
    // path's height.
    const qreal blockHeight = kIconHeight + kGap + textBox.height();

    // Drawing about the widget's centre makes scale() shrink and grow the block around its middle.
    p.translate(QRectF(rect()).center());
    p.scale(scale, scale);
    p.setOpacity(opacity);
    const qreal top = -blockHeight / 2;
    BundledImage::paint(p, QStringLiteral("app_icon"),
                        QRectF(-kIconHeight / 2, top, kIconHeight, kIconHeight));

    // Centres the title horizontally and puts its top kGap below the icon.
    title.translate(-textBox.center().x(), top + kIconHeight + kGap - textBox.top());
    const QRectF placed = title.boundingRect();
    // The fill fades across the title from opaque white to white at 179 of 255 alpha.
    QLinearGradient shine(placed.topLeft(), placed.topRight());
    shine.setColorAt(0.0, Qt::white);
    shine.setColorAt(1.0, QColor(255, 255, 255, 179));
    p.fillPath(title, shine);
}
