/*
 * Builds a modal confirmation with a red warning icon and heading, a bold warning, a list of the
 * data that will be deleted, and a password field. Delete Account accepts and Cancel rejects.
 * Neither checks the password; an empty one is accepted too. The opener reads the password through
 * takePassword(), which also empties the field.
 */
#include "views/profile/delete_account_dialog.h"

#include "widgets/button_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Every body label goes through this helper, so its text is plain, wraps and takes its colours
// from the palette sheet.
QLabel* plainLabel(const QString& text, const QString& sheet, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(Palette::sheet(sheet));
    return label;
}
} // namespace

DeleteAccountDialog::DeleteAccountDialog(QWidget* parent)
    : QDialog(parent), m_password(new QLineEdit(this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_delete(new QPushButton(QStringLiteral("Delete Account"), this))
{
    setObjectName(QStringLiteral("deleteAccountDialog"));
    setWindowTitle(QStringLiteral("Delete Account"));
    setModal(true);
    // The width stays between 420 and 520 px, so the wrapped labels break at a bounded line
    // length.
    setMinimumWidth(420);
    setMaximumWidth(520);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* icon = new QLabel(this);
    icon->setPixmap(Icons::pixmap(QStringLiteral("warning"), Palette::kRed, 28));
    auto* heading = new QLabel(QStringLiteral("Delete Account"), this);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    ButtonStyle::makeDialogTitle(heading);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    titleRow->addWidget(icon);
    titleRow->addWidget(heading, 1);

    const QString body = QStringLiteral("font-size: 14px; color: @bodyText;");
    auto* warning = plainLabel(QStringLiteral("This action cannot be undone!"),
                               QStringLiteral("font-size: 14px; font-weight: bold; color: @red;"), this);
    warning->setObjectName(QStringLiteral("deleteWarning"));
    auto* intro =
        plainLabel(QStringLiteral("All your data will be permanently deleted including:"), body, this);
    const QStringList items{QStringLiteral("• All devices"),  QStringLiteral("• All campaigns"),
                            QStringLiteral("• All clients"),  QStringLiteral("• All templates"),
                            QStringLiteral("• All messages"), QStringLiteral("• Profile information")};
    // The six items become one label of six lines, joined by newlines.
    auto* list = plainLabel(items.join(u'\n'), body, this);
    list->setObjectName(QStringLiteral("deletedDataList"));
    auto* prompt = plainLabel(QStringLiteral("Enter your password to confirm:"),
                              QStringLiteral("font-size: 14px; font-weight: bold; color: @text;"), this);

    m_password->setObjectName(QStringLiteral("deletePasswordField"));
    m_password->setEchoMode(QLineEdit::Password);
    // These hints ask input methods to hide the text and not to predict, capitalize or keep it.
    m_password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                    Qt::ImhNoAutoUppercase);
    m_password->setPlaceholderText(QStringLiteral("Password"));
    m_password->setAccessibleName(QStringLiteral("Password"));
    // The buddy lets the prompt's label focus the password field.
    prompt->setBuddy(m_password);

    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    ButtonStyle::makeText(m_cancel);
    m_delete->setObjectName(QStringLiteral("confirmDeleteAccountButton"));
    ButtonStyle::makeDanger(m_delete);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_delete, &QPushButton::clicked, this, &QDialog::accept);
    DialogKeys::install(this, m_delete);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_delete);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(12);
    layout->addLayout(titleRow);
    layout->addWidget(warning);
    layout->addWidget(intro);
    layout->addWidget(list);
    layout->addSpacing(4);
    layout->addWidget(prompt);
    layout->addWidget(m_password);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    // The password field takes focus first, so typing can start as soon as the dialog opens.
    m_password->setFocus();
}

QString DeleteAccountDialog::takePassword()
{
    const QString password = m_password->text();
    // The field is emptied after it is read, so a second call returns an empty string.
    m_password->setText(QString());
    return password;
}
