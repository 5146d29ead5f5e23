/*
 * Builds a modal, fixed-width dialog with a header (title and close button) and two option buttons
 * for SMS and Email, each coloured by TemplateTypeLook for its type. Clicking an option runs
 * choose, which closes the dialog with accept and only then emits chosen. The close button rejects
 * without emitting anything, so listeners of chosen never hear of a dismissal. Keyboard focus
 * starts on the SMS option.
 */
#include "views/templates/template_type_dialog.h"

#include "views/templates/template_type_look.h"
#include "views/templates/template_type_option.h"
#include "widgets/button_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TemplateTypeDialog::TemplateTypeDialog(QWidget* parent)
    : QDialog(parent),
      m_sms(new TemplateTypeOption(
          QStringLiteral("templates_sms_outline"), TemplateTypeLook::color(QStringLiteral("SMS")),
          QStringLiteral("SMS Template"), QStringLiteral("Create a text message template"), this)),
      m_email(new TemplateTypeOption(
          QStringLiteral("mail_outline"), TemplateTypeLook::color(QStringLiteral("Email")),
          QStringLiteral("Email Template"), QStringLiteral("Create a rich email template"), this))
{
    setObjectName(QStringLiteral("templateTypeDialog"));
    setWindowTitle(QStringLiteral("Choose Template Type"));
    setModal(true);
    setFixedWidth(kWidth);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* title = new QLabel(QStringLiteral("Choose Template Type"), this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    ButtonStyle::makeDialogTitle(title);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setIcon(Icons::icon(QStringLiteral("close"), Palette::kIconGrey));
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setAutoRaise(true);
    // Rejecting bypasses choose, so a dismissed dialog never emits chosen.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    auto* header = new QHBoxLayout;
    header->addWidget(title, 1);
    header->addWidget(close);

    m_sms->setObjectName(QStringLiteral("smsOption"));
    m_email->setObjectName(QStringLiteral("emailOption"));
    // Each option maps to its own Choice value. The lambdas run in this dialog's context, so they
    // stop firing once it is destroyed.
    connect(m_sms, &TemplateTypeOption::clicked, this, [this] { choose(Choice::Sms); });
    connect(m_email, &TemplateTypeOption::clicked, this, [this] { choose(Choice::Email); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(12);
    layout->addLayout(header);
    layout->addSpacing(4);
    layout->addWidget(m_sms);
    layout->addWidget(m_email);
    // With SMS focused first, Enter or Space picks SMS at once, because the option buttons handle
    // those keys themselves.
    m_sms->setFocus();
    DialogKeys::install(this, nullptr); // Enter chooses the focused option; Escape closes
}

void TemplateTypeDialog::choose(Choice choice)
{
    // Accepting first means receivers of chosen see the dialog already closed. A receiver that
    // opens a dialog or page does so with this one already off the screen.
    accept();
    emit chosen(choice);
}
