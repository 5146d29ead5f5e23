/*
 * Edits one user's tenant name and configuration set in a modal dialog, prefilled from the User's
 * optional fields. "Save" checks that both fields are filled, then awaits
 * UsersCubit::updateAwsConfig. While that runs, "Cancel" is disabled, reject is refused and the
 * save button shows it is loading. Success accepts the dialog; a failed check or a failed update
 * puts an error in the message bar of the window behind.
 */
#include "views/customers/aws_config_dialog.h"

#include "blocs/customers/users_cubit.h"
#include "widgets/button_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialog_style.h"
#include "widgets/icons.h"
#include "widgets/loading_button.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLineEdit* field(const QString& name, const QString& label, const QString& hint, const QString& text,
                 QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setAccessibleName(label);
    edit->setPlaceholderText(hint);
    // Every field gets the same fixed width, kFieldWidth, which the heading width below is also
    // based on.
    edit->setFixedWidth(AwsConfigDialog::kFieldWidth);
    return edit;
}

QLabel* fieldLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    return DialogStyle::fieldLabel(text, parent, buddy);
}
} // namespace

AwsConfigDialog::AwsConfigDialog(const User& user, UsersCubit* cubit, QWidget* parent)
    : QDialog(parent), m_userId(user.id), m_cubit(cubit),
      m_tenant(field(QStringLiteral("tenantField"), QStringLiteral("Tenant Name"),
                     QStringLiteral("e.g., devizivedoraz-ovizer"), user.awsTenantName.value_or(QString()),
                     this)),
      m_configurationSet(field(QStringLiteral("configurationSetField"),
                               QStringLiteral("Configuration Set Name"),
                               QStringLiteral("e.g., my-first-configuration-set"),
                               user.awsConfigurationSet.value_or(QString()), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_save(new LoadingButton(QStringLiteral("Save"), this))
{
    const QString title = QStringLiteral("AWS SES Config - ") + user.name;
    setObjectName(QStringLiteral("awsConfigDialog"));
    setWindowTitle(title);
    setModal(true);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* icon = new QLabel(this);
    icon->setPixmap(Icons::pixmap(QStringLiteral("settings"), Palette::kIconGrey, 26));
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    ButtonStyle::makeDialogTitle(heading);
    heading->setWordWrap(true);
    // The 36 pixels left free are the 26 px icon plus the header's 10 px spacing, so the wrapped
    // title lines up with the field edge.
    heading->setMaximumWidth(kFieldWidth - 36);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(icon, 0, Qt::AlignTop);
    header->addWidget(heading, 1);

    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    ButtonStyle::makeText(m_cancel);
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setMinimumWidth(96);
    ButtonStyle::makeDark(m_save);
    connect(m_cancel, &QPushButton::clicked, this, &AwsConfigDialog::reject);
    // save() returns a QCoro task, so it is called from a lambda that drops the task. The
    // coroutine goes on by itself after the click handler returns.
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    DialogKeys::install(this, m_save);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(8);
    layout->addLayout(header);
    layout->addSpacing(10);
    layout->addWidget(fieldLabel(QStringLiteral("Tenant Name"), m_tenant, this));
    layout->addWidget(m_tenant);
    layout->addSpacing(6);
    layout->addWidget(fieldLabel(QStringLiteral("Configuration Set Name"), m_configurationSet, this));
    layout->addWidget(m_configurationSet);
    layout->addSpacing(12);
    layout->addLayout(buttons);
}

QString AwsConfigDialog::check(const QString& tenantName, const QString& configurationSet)
{
    // Only empty text fails: a field of spaces counts as filled, and both values are sent exactly
    // as typed.
    if (tenantName.isEmpty() || configurationSet.isEmpty())
        return QStringLiteral("Both fields are required");
    // An empty string means there is no problem.
    return {};
}

QWidget* AwsConfigDialog::barAnchor()
{
    // The window behind: over this small dialog the bar would cover "Cancel" and "Save" for four seconds.
    return parentWidget() ? parentWidget() : this;
}

void AwsConfigDialog::setSaving(bool saving)
{
    // m_saving is the guard that both save and reject read.
    m_saving = saving;
    m_cancel->setEnabled(!saving);
    m_save->setLoading(saving);
}

void AwsConfigDialog::reject()
{
    if (m_saving)
        return; // the save ends first: the list behind the dialog is being reloaded
    QDialog::reject();
}

QCoro::Task<> AwsConfigDialog::save()
{
    // A second click while a save runs, or a null cubit, does nothing.
    if (m_saving || !m_cubit)
        co_return;
    const QString tenant = m_tenant->text();
    const QString configurationSet = m_configurationSet->text();
    if (const QString problem = check(tenant, configurationSet); !problem.isEmpty()) {
        MessageBar::showError(barAnchor(), problem);
        co_return;
    }
    // The QPointer becomes null if the dialog is deleted during the await, and then nothing after
    // the await may touch members.
    QPointer<AwsConfigDialog> self(this);
    setSaving(true);
    const ActionResult result = co_await m_cubit->updateAwsConfig(m_userId, tenant, configurationSet);
    if (!self)
        co_return;
    setSaving(false);
    // A result that neither succeeded nor failed leaves the dialog open with its buttons enabled
    // again.
    if (result.succeeded())
        accept();
    else if (result.failed())
        MessageBar::showError(barAnchor(), QStringLiteral("Error: ") + result.error);
}
