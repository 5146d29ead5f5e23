/*
 * Builds a modal dialog with a heading, a labelled single-line field and "Cancel" beside a primary
 * button, then hands back the field's trimmed text through name(). The primary button is enabled
 * only while the field holds something other than whitespace. Callers open the dialog, wait for
 * accepted and then read name().
 */
#include "views/clients/name_dialog.h"

#include "views/clients/clients_style.h"
#include "widgets/dialog_keys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NameDialog::NameDialog(const QString& title, const QString& fieldLabel, const QString& primaryText,
                       const QString& initial, int maxLength, QWidget* parent)
    : QDialog(parent), m_field(new QLineEdit(this)), m_primary(new QPushButton(primaryText, this))
{
    setObjectName(QStringLiteral("nameDialog"));
    setWindowTitle(title);
    setModal(true);
    setMinimumWidth(360);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    ClientsStyle::makeDialogTitle(heading);
    auto* label = new QLabel(fieldLabel, this);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(m_field);
    m_field->setObjectName(QStringLiteral("nameField"));
    m_field->setAccessibleName(fieldLabel);
    // The limit is set before the initial text, so an initial value longer than maxLength is cut
    // to the limit when it is put in the field.
    m_field->setMaxLength(maxLength);
    m_field->setText(initial);
    // Selecting the initial text lets the first keystroke replace it, which suits renaming.
    m_field->selectAll();

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    ClientsStyle::makeTextButton(cancel);
    m_primary->setObjectName(QStringLiteral("primaryButton"));
    ClientsStyle::makeDarkButton(m_primary);
    // textChanged fires only on later edits, so the starting state is set here; an initial of "
    // " leaves the button disabled.
    m_primary->setEnabled(!initial.trimmed().isEmpty());
    connect(m_field, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_primary->setEnabled(!text.trimmed().isEmpty()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_primary, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_primary);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(10);
    layout->addWidget(heading);
    layout->addWidget(label);
    layout->addWidget(m_field);
    layout->addLayout(buttons);
    DialogKeys::install(this, m_primary);
}

QString NameDialog::name() const
{
    // Trimming matches the enable check: "  Gold  " comes back as "Gold".
    return m_field->text().trimmed();
}
