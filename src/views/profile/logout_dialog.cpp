/*
 * Builds the modal sign-out confirmation: a heading, a wrapping question and a right-aligned
 * Cancel/Logout pair. Cancel rejects and Logout accepts, so a caller reads the answer from
 * finished() or the dialog's result. The Logout button is also handed to DialogKeys::install,
 * which gives it the dialog's key handling.
 */
#include "views/profile/logout_dialog.h"

#include "widgets/button_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LogoutDialog::LogoutDialog(QWidget* parent)
    : QDialog(parent), m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_logout(new QPushButton(QStringLiteral("Logout"), this))
{
    setObjectName(QStringLiteral("logoutDialog"));
    setWindowTitle(QStringLiteral("Logout"));
    setModal(true);
    setMinimumWidth(380);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* heading = new QLabel(QStringLiteral("Logout"), this);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    ButtonStyle::makeDialogTitle(heading);
    auto* question = new QLabel(QStringLiteral("Are you sure you want to logout?"), this);
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    question->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 14px; color: @bodyText;")));

    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    ButtonStyle::makeText(m_cancel);
    m_logout->setObjectName(QStringLiteral("confirmLogoutButton"));
    ButtonStyle::makeDanger(m_logout);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_logout, &QPushButton::clicked, this, &QDialog::accept);
    // DialogKeys::install is given m_logout, the button the header calls primary. Any key handling
    // of the dialog is left to that helper.
    DialogKeys::install(this, m_logout);

    auto* buttons = new QHBoxLayout;
    // The stretch before the buttons pushes both to the right edge, with Logout placed last.
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_logout);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(14);
    layout->addWidget(heading);
    layout->addWidget(question);
    layout->addLayout(buttons);
}
