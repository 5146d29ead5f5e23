#pragma once

#include "blocs/import/import_row.h"

#include <QDialog>
#include <qcorotask.h>

class ImportRunCubit;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

// Runs a checked import: offers to continue an earlier run of the same file, shows the progress (count, rate,
// time left) with "Cancel", then the summary with "Save failed rows…". Builds its own ImportRunCubit over the
// shared repositories and the journal of the signed-in account at the current service address.
class ImportRunDialog : public QDialog
{
    Q_OBJECT
public:
    ImportRunDialog(ImportPlan plan, QWidget* parent);
    ~ImportRunDialog() override;

    ImportRunCubit& cubit() const { return *m_cubit; }
    // The page shown: "preparing", "resume", "running" or "summary".
    QString currentPage() const;

    // Where "Save failed rows…" writes; asks with a file dialog when not set (tests set it).
    void setFailedRowsPath(const QString& path) { m_failedRowsPath = path; }

signals:
    // The dialog closed after rows were sent: the clients list should be read again (also fired on the
    // event bus as ClientsChangedEvent, which the clients screen follows).
    void clientsChanged();

public slots:
    void done(int result) override;
    void reject() override;

private:
    void render();
    QString progressText() const;
    QCoro::Task<> saveFailedRows();
    QWidget* buildResumePage();
    QWidget* buildRunningPage();
    QWidget* buildSummaryPage();

    ImportRunCubit* m_cubit;
    QStackedWidget* m_pages;
    QWidget* m_preparing;
    QWidget* m_resume;
    QWidget* m_running;
    QWidget* m_summary;
    QLabel* m_resumeText;
    QPushButton* m_continue;
    QPushButton* m_closeResume;
    QProgressBar* m_progress;
    QLabel* m_progressText;
    QPushButton* m_cancel;
    QLabel* m_summaryText;
    QLabel* m_stopText;
    QLabel* m_problemText;
    QCheckBox* m_bom;
    QPushButton* m_saveFailed;
    QPushButton* m_close;
    QString m_failedRowsPath;
    bool m_saving = false;
};
