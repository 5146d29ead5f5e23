#pragma once

#include "blocs/import/import_pipeline.h"
#include "blocs/import/import_preview_state.h"
#include "core/cubit.h"

#include <QFutureWatcher>

#include <atomic>
#include <memory>

// The state of the import dialog: opens a file, reads and checks it on a worker thread, and again with
// each change of a setting (a newer change cancels the run before it). The existing clients are those the
// clients screen has loaded.
class ImportPreviewCubit : public Cubit<ImportPreviewState>
{
    Q_OBJECT
public:
    explicit ImportPreviewCubit(QList<Client> existing, QObject* parent = nullptr);
    ~ImportPreviewCubit() override;

    // Reads the file at path (busy until its preview or its error is published).
    void open(const QString& path);
    // Previews bytes that did not come from a file.
    void openSource(ImportSource source);

    // A new encoding, delimiter or header switch guesses the delimiter and the mapping again.
    void setEncoding(const QString& encoding);
    void setDelimiter(char delimiter);
    void setHasHeader(bool hasHeader);
    void setMapping(const ColumnMapping& mapping);
    void setRegion(const QString& region);
    void setDateOrder(BirthDateReader::Order order);
    void setDuplicates(DuplicatePolicy policy);

    // The plan of the current preview with the chosen campaigns; empty without a preview.
    ImportPlan plan(QList<qint64> campaignIds, QString newCampaignName) const;

private:
    struct Outcome
    {
        std::shared_ptr<const ImportSource> source;
        ImportPipeline::Result result;
    };

    void start(ImportSettings settings, std::optional<QString> path);
    void finish(const Outcome& outcome);

    std::shared_ptr<const QList<Client>> m_existing;
    std::shared_ptr<const ImportSource> m_source;
    std::shared_ptr<std::atomic_bool> m_cancel;
    QFutureWatcher<Outcome>* m_watcher = nullptr;
};
