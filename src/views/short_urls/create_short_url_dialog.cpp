/*
 * Builds the modal "Create Short URL" dialog and turns a Create press into one createRequested
 * emission. The constructor names and styles each widget, wires Cancel to reject() and Create to
 * create(), and lays the fields out under their captions. The fields are read only when Create is
 * pressed, so nothing is checked while typing. An empty address keeps the dialog open and emits
 * nothing.
 */
#include "views/short_urls/create_short_url_dialog.h"

#include "widgets/button_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialog_style.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Creates the styled caption tied to its field and also gives the field the caption's text as its
// accessible name, so a screen reader names the field exactly as the caption reads.
QLabel* fieldLabel(const QString& text, QLineEdit* buddy, QWidget* parent)
{
    auto* label = DialogStyle::fieldLabel(text, parent, buddy);
    buddy->setAccessibleName(text);
    return label;
}
} // namespace

CreateShortUrlDialog::CreateShortUrlDialog(QWidget* parent)
    : QDialog(parent), m_originalUrl(new QLineEdit(this)), m_title(new QLineEdit(this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_create(new QPushButton(QStringLiteral("Create"), this))
{
    setObjectName(QStringLiteral("createShortUrlDialog"));
    setWindowTitle(QStringLiteral("Create Short URL"));
    setModal(true);
    setFixedWidth(kWidth);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* title = new QLabel(QStringLiteral("Create Short URL"), this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    ButtonStyle::makeDialogTitle(title);
    m_originalUrl->setObjectName(QStringLiteral("originalUrlField"));
    m_originalUrl->setPlaceholderText(QStringLiteral("https://example.com/a/very/long/address"));
    m_title->setObjectName(QStringLiteral("titleField"));
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    ButtonStyle::makeText(m_cancel);
    m_create->setObjectName(QStringLiteral("createButton"));
    ButtonStyle::makeDark(m_create);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_create, &QPushButton::clicked, this, &CreateShortUrlDialog::create);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_create);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(6);
    layout->addWidget(title);
    layout->addSpacing(12);
    layout->addWidget(fieldLabel(QStringLiteral("Original URL"), m_originalUrl, this));
    layout->addWidget(m_originalUrl);
    layout->addSpacing(8);
    layout->addWidget(fieldLabel(QStringLiteral("Title (optional)"), m_title, this));
    layout->addWidget(m_title);
    layout->addSpacing(14);
    layout->addLayout(buttons);
    DialogKeys::install(this, m_create);
}

void CreateShortUrlDialog::create()
{
    const QString original = m_originalUrl->text();
    // Only a fully empty address is refused; an address of spaces passes as typed, since text() is
    // not trimmed.
    if (original.isEmpty())
        return;
    const QString title = m_title->text();
    // An empty title becomes nullopt, so the receiver gets "no title" rather than an empty string:
    // "" gives nullopt, "Docs" gives "Docs".
    const std::optional<QString> maybeTitle = title.isEmpty() ? std::nullopt : std::optional<QString>(title);
    // accept() runs before the emit, so the dialog has already closed when receivers react. The
    // address and title were copied into locals above, and those locals are what the signal
    // passes.
    accept();
    emit createRequested(original, maybeTitle);
}
