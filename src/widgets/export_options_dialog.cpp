/*
 * Builds a modal CSV export form. It shows one radio button per scope, the first checked, and a
 * file path prefilled with the suggested name inside the Documents folder, or the home folder when
 * that location is unavailable. It also has a "With BOM for Excel" check box and Cancel and Export
 * buttons. Export is enabled only while the trimmed path is not empty; this is checked once at
 * construction and again on every edit. The caller reads scope(), withByteOrderMark() and path()
 * after the dialog is accepted.
 */
#include "widgets/export_options_dialog.h"

#include "widgets/button_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/palette.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

ExportOptionsDialog::ExportOptionsDialog(const QString& title, const QString& suggestedFileName,
                                         const QStringList& scopes, QWidget* parent)
    : QDialog(parent), m_scopes(new QButtonGroup(this)),
      m_bom(new QCheckBox(QStringLiteral("With BOM for Excel"), this)), m_path(new QLineEdit(this)),
      m_export(new QPushButton(QStringLiteral("Export"), this))
{
    setObjectName(QStringLiteral("exportOptionsDialog"));
    setWindowTitle(title);
    setModal(true);
    setMinimumWidth(420);
    setMaximumWidth(560);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    heading->setTextFormat(Qt::PlainText);
    ButtonStyle::makeDialogTitle(heading);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(12);
    layout->addWidget(heading);

    for (int i = 0; i < scopes.size(); ++i) {
        auto* choice = new QRadioButton(scopes.at(i), this);
        choice->setObjectName(QStringLiteral("scope%1").arg(i));
        // Only the first button starts checked, so whenever there are scopes one of them is always
        // chosen.
        choice->setChecked(i == 0);
        // The button id is the scope's index, which is what scope() reports.
        m_scopes->addButton(choice, i);
        layout->addWidget(choice);
    }

    auto* fileLabel = new QLabel(QStringLiteral("File"), this);
    fileLabel->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 13px; color: @bodyText;")));
    fileLabel->setBuddy(m_path);
    m_path->setObjectName(QStringLiteral("exportPath"));
    m_path->setAccessibleName(QStringLiteral("File"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // For example, suggestedFileName "clients.csv" with Documents at /home/u/Documents gives
    // /home/u/Documents/clients.csv.
    m_path->setText(QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(suggestedFileName));
    auto* browse = new QPushButton(QStringLiteral("Browse…"), this);
    browse->setObjectName(QStringLiteral("browseButton"));
    ButtonStyle::makeText(browse);
    connect(browse, &QPushButton::clicked, this, &ExportOptionsDialog::browse);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_path, 1);
    fileRow->addWidget(browse);
    layout->addWidget(fileLabel);
    layout->addLayout(fileRow);

    m_bom->setObjectName(QStringLiteral("bomCheck"));
    m_bom->setToolTip(
        QStringLiteral("Excel reads UTF-8 files correctly only when they start with a byte order mark"));
    layout->addWidget(m_bom);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    ButtonStyle::makeText(cancel);
    m_export->setObjectName(QStringLiteral("exportButton"));
    ButtonStyle::makeDark(m_export);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Export only accepts; the single check on the input is the enabled state kept by
    // updateExportButton.
    connect(m_export, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_path, &QLineEdit::textChanged, this, &ExportOptionsDialog::updateExportButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_export);
    layout->addLayout(buttons);
    DialogKeys::install(this, m_export);
    // Needed for the initial state: the path was filled before textChanged was connected, so no
    // signal reported the prefill.
    updateExportButton();
}

void ExportOptionsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The first choice in reading order: what to export, else the file.
    if (QAbstractButton* first = m_scopes->button(0))
        first->setFocus(Qt::TabFocusReason);
    else
        m_path->setFocus(Qt::TabFocusReason);
}

int ExportOptionsDialog::scope() const
{
    // checkedId is -1 when no button is checked, which happens when there are no scopes; qMax
    // turns that into 0.
    return qMax(0, m_scopes->checkedId());
}

bool ExportOptionsDialog::withByteOrderMark() const
{
    return m_bom->isChecked();
}

QString ExportOptionsDialog::path() const
{
    // Trimmed, so a path of only spaces counts as empty and keeps Export disabled.
    return m_path->text().trimmed();
}

void ExportOptionsDialog::updateExportButton()
{
    m_export->setEnabled(!path().isEmpty());
}

void ExportOptionsDialog::browse()
{
    // Opens at the current path, filtered to .csv files; a cancelled file dialog returns an empty
    // string, and the check below then leaves the path unchanged.
    const QString chosen =
        QFileDialog::getSaveFileName(this, windowTitle(), path(), QStringLiteral("CSV files (*.csv)"));
    if (!chosen.isEmpty())
        m_path->setText(chosen);
}
