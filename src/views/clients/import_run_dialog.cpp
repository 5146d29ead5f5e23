#include "views/clients/import_run_dialog.h"

#include "widgets/dialog_keys.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ImportRunDialog::ImportRunDialog(ImportPlan plan, QWidget* parent) : QDialog(parent), m_plan(std::move(plan))
{
    setObjectName(QStringLiteral("importRunDialog"));
    setWindowTitle(QStringLiteral("Import"));
    int counts[4] = {0, 0, 0, 0};
    for (const ImportRow& row : m_plan.rows)
        ++counts[int(row.action)];
    auto* summary = new QLabel(QStringLiteral("%1: %2 to create, %3 to update, %4 duplicates, %5 errors")
                                   .arg(m_plan.fileName.left(120))
                                   .arg(counts[int(ImportRowAction::Create)])
                                   .arg(counts[int(ImportRowAction::Update)])
                                   .arg(counts[int(ImportRowAction::Duplicate)])
                                   .arg(counts[int(ImportRowAction::Error)]),
                               this);
    summary->setTextFormat(Qt::PlainText);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setAccessibleName(close->text());
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    DialogKeys::install(this, close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(close, 0, Qt::AlignRight);
}
