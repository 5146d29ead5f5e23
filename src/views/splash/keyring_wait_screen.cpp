/*
 * Paints the brand gradient with a note near the bottom, empty until a single-shot timer fires
 * after AuthCubit::kKeyringWaitMs and sets the keyring wait text. The timer is a child of this
 * widget, so a screen replaced before then never shows the note.
 */
#include "views/splash/keyring_wait_screen.h"

#include "blocs/auth/auth_cubit.h"
#include "widgets/announced_note.h"
#include "widgets/brand.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

KeyringWaitScreen::KeyringWaitScreen(QWidget* parent)
    : QWidget(parent), m_note(new AnnouncedNote(this)), m_wait(new QTimer(this))
{
    setObjectName(QStringLiteral("keyringWaitScreen"));
    m_note->setObjectName(QStringLiteral("startupWaitNote"));
    // White on the gradient, as the splash's title.
    m_note->setStyleSheet(QStringLiteral("color: white; font-size: 15px; font-weight: 600;"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 48);
    layout->addStretch();
    layout->addWidget(m_note);

    // Fires once: the note is set a single time and this widget never clears it.
    m_wait->setSingleShot(true);
    m_wait->setInterval(AuthCubit::kKeyringWaitMs);
    connect(m_wait, &QTimer::timeout, this, [this] { m_note->setNote(AuthCubit::keyringWaitNote()); });
    m_wait->start();
}

void KeyringWaitScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Brand::gradient(rect()));
}
