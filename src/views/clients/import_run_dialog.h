#pragma once

#include "blocs/import/import_row.h"

#include <QDialog>

// Runs an import plan. This version only lists what the plan holds; the run itself (progress, requests,
// journal, summary) replaces it.
class ImportRunDialog : public QDialog
{
    Q_OBJECT
public:
    ImportRunDialog(ImportPlan plan, QWidget* parent);

    const ImportPlan& plan() const { return m_plan; }

private:
    ImportPlan m_plan;
};
