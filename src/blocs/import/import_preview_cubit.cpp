/*
 * Each open or setter copies the current settings, changes one and calls start, which cancels any
 * run still going, publishes the state as busy and runs the load and ImportPipeline on a worker;
 * finish publishes the outcome unless that run was cancelled or replaced. The source is kept
 * without its bytes, so later runs start from it rather than the path.
 */
#include "blocs/import/import_preview_cubit.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// Messages below warning are off unless enabled, so the info in finish is hidden by default.
Q_LOGGING_CATEGORY(lcImportPreview, "tavri.import.preview", QtWarningMsg)
} // namespace

ImportPreviewCubit::ImportPreviewCubit(QList<Client> existing, QObject* parent)
    : Cubit<ImportPreviewState>(ImportPreviewState{}, parent),
      m_existing(std::make_shared<const QList<Client>>(std::move(existing)))
{
}

ImportPreviewCubit::~ImportPreviewCubit()
{
    // The worker holds its own reference to the flag, so setting it here stops a run that outlives
    // the cubit.
    if (m_cancel)
        m_cancel->store(true);
}

void ImportPreviewCubit::open(const QString& path)
{
    m_source.reset();
    ImportPreviewState next;
    next.fileName = QFileInfo(path).fileName();
    next.busy = true;
    publish(next);
    // Default settings, so the encoding, delimiter, mapping, region and date order of the new file
    // are all guessed.
    start(ImportSettings{}, path);
}

void ImportPreviewCubit::openSource(ImportSource source)
{
    m_source = std::make_shared<const ImportSource>(std::move(source));
    ImportPreviewState next;
    next.fileName = m_source->fileName;
    next.busy = true;
    publish(next);
    start(ImportSettings{}, std::nullopt);
}

void ImportPreviewCubit::setEncoding(const QString& encoding)
{
    ImportSettings settings = state().settings;
    settings.encoding = encoding;
    // The delimiter and mapping are guessed again for the newly decoded text.
    settings.delimiter = 0;
    settings.mapping.reset();
    start(settings, std::nullopt);
}

void ImportPreviewCubit::setDelimiter(char delimiter)
{
    ImportSettings settings = state().settings;
    settings.delimiter = delimiter;
    settings.mapping.reset();
    start(settings, std::nullopt);
}

void ImportPreviewCubit::setHasHeader(bool hasHeader)
{
    ImportSettings settings = state().settings;
    settings.hasHeader = hasHeader;
    settings.mapping.reset();
    start(settings, std::nullopt);
}

void ImportPreviewCubit::setMapping(const ColumnMapping& mapping)
{
    ImportSettings settings = state().settings;
    settings.mapping = mapping;
    start(settings, std::nullopt);
}

void ImportPreviewCubit::setRegion(const QString& region)
{
    ImportSettings settings = state().settings;
    settings.region = region;
    start(settings, std::nullopt);
}

void ImportPreviewCubit::setDateOrder(BirthDateReader::Order order)
{
    ImportSettings settings = state().settings;
    settings.dateOrder = order;
    start(settings, std::nullopt);
}

void ImportPreviewCubit::setDuplicates(DuplicatePolicy policy)
{
    ImportSettings settings = state().settings;
    settings.duplicates = policy;
    start(settings, std::nullopt);
}

ImportPlan ImportPreviewCubit::plan(QList<qint64> campaignIds, QString newCampaignName) const
{
    const ImportPreviewState& current = state();
    // While busy the published settings may not match the preview, so no plan is made.
    if (!current.preview || current.busy)
        return {};
    ImportPlan result = current.preview->plan();
    result.campaignIds = std::move(campaignIds);
    result.newCampaignName = std::move(newCampaignName).trimmed();
    return result;
}

void ImportPreviewCubit::start(ImportSettings settings, std::optional<QString> path)
{
    // After a load that failed m_source stays null, so setters do nothing until a file opens.
    if (!path && !m_source)
        return; // nothing opened (or the file could not be read)
    if (m_cancel)
        m_cancel->store(true);
    // Each run gets its own flag, so setting the old one cannot stop the new run.
    m_cancel = std::make_shared<std::atomic_bool>(false);
    delete m_watcher; // its result, if any, is stale now
    m_watcher = new QFutureWatcher<Outcome>(this);
    connect(m_watcher, &QFutureWatcherBase::finished, this, [this, watcher = m_watcher] {
        if (watcher == m_watcher)
            finish(watcher->result());
    });

    ImportPreviewState next = state();
    next.busy = true;
    next.settings = settings;
    publish(next);

    // The preview still published from the last run, whose rows the pipeline may borrow; after
    // open or openSource it is empty.
    const std::shared_ptr<const ImportPreview> previous = state().preview;
    m_watcher->setFuture(QtConcurrent::run(
        [source = m_source, path, settings, existing = m_existing, previous, cancel = m_cancel]() -> Outcome {
            std::shared_ptr<const ImportSource> read = source;
            if (path) {
                std::variant<ImportSource, QString> loaded = ImportSource::load(*path);
                if (const QString* error = std::get_if<QString>(&loaded))
                    return {nullptr, *error};
                read = std::make_shared<const ImportSource>(std::move(std::get<ImportSource>(loaded)));
            }
            // Returned beside the result so the cubit keeps the loaded source without its bytes.
            auto kept = std::make_shared<const ImportSource>(read->withoutBytes());
            return {kept, ImportPipeline::run(std::move(read), settings, existing, previous, cancel.get())};
        }));
}

void ImportPreviewCubit::finish(const Outcome& outcome)
{
    // A cancelled run publishes nothing; the run that cancelled it publishes instead.
    if (std::holds_alternative<ImportPipeline::Cancelled>(outcome.result))
        return;
    if (outcome.source)
        m_source = outcome.source;
    ImportPreviewState next = state();
    next.busy = false;
    if (const QString* error = std::get_if<QString>(&outcome.result)) {
        qCInfo(lcImportPreview) << "file refused:" << *error;
        next.error = *error;
        next.preview.reset();
    } else {
        next.error.clear();
        next.preview = std::get<std::shared_ptr<const ImportPreview>>(outcome.result);
        // The resolved settings replace the requested ones, so the next setter starts from what
        // was guessed; on error the requested ones stay.
        next.settings = next.preview->settings;
    }
    publish(next);
}
