/*
 * Builds a two-step import wizard in a QStackedWidget: page 0 picks a file, shows the parsing
 * options, column mapping and a preview table with counts; page 1 picks existing campaigns and an
 * optional new campaign name. The ImportPreviewCubit holds the parse state: the option and mapping
 * panels send their choices to it, and each change calls render(), which redraws page 0 and
 * decides whether Next is enabled. The dialog takes ownership of both cubits it receives. After
 * accept, plan() combines the preview's plan with the campaign choices.
 */
#include "views/clients/import_dialog.h"

#include "blocs/campaigns/campaigns_cubit.h"
#include "blocs/import/import_preview_cubit.h"
#include "views/clients/campaign_selection_view.h"
#include "views/clients/clients_style.h"
#include "views/clients/import_mapping_panel.h"
#include "views/clients/import_options_panel.h"
#include "views/clients/import_preview_model.h"
#include "widgets/dialog_fit.h"
#include "widgets/dialog_keys.h"
#include "widgets/spinner_widget.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kPreferredWidth = 1100;
constexpr int kPreferredHeight = 720;
// File names longer than this are cut in the file label.
constexpr int kFileNameChars = 120;

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Plain text, so file names and error messages containing "<" or "&" show literally.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

ImportDialog::ImportDialog(ImportPreviewCubit* preview, CampaignsCubit* campaigns, QWidget* parent)
    : QDialog(parent), m_preview(preview), m_campaignsCubit(campaigns), m_title(new QLabel(this)),
      m_steps(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("importDialog"));
    // Re-parented so both cubits are deleted along with the dialog.
    m_preview->setParent(this);
    m_campaignsCubit->setParent(this);
    setModal(true);
    setAcceptDrops(true);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    ClientsStyle::makeDialogTitle(m_title);
    // The pages' indexes, 0 for the file and 1 for the campaigns, are the step numbers used by
    // showStep and m_step.
    m_steps->addWidget(buildFilePage());
    m_steps->addWidget(buildCampaignPage());

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    ClientsStyle::makeTextButton(cancel);
    m_back = new QPushButton(QStringLiteral("Back"), this);
    m_back->setObjectName(QStringLiteral("backButton"));
    ClientsStyle::makeTextButton(m_back);
    m_next = new QPushButton(this);
    m_next->setObjectName(QStringLiteral("nextButton"));
    ClientsStyle::makeDarkButton(m_next);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // There are only two steps, so Back always leads to the file page.
    connect(m_back, &QPushButton::clicked, this, [this] { showStep(0); });
    connect(m_next, &QPushButton::clicked, this, &ImportDialog::handleNext);
    DialogKeys::install(this, m_next);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(12);
    layout->addWidget(m_title);
    layout->addWidget(m_steps, 1);
    layout->addLayout(buttons);
    // The preferred width is 1100, reduced by DialogFit when the parent is narrower; the height
    // stays at 720.
    resize(DialogFit::fittingWidth(parent, kPreferredWidth), kPreferredHeight);

    connect(m_preview, &CubitBase::changed, this, &ImportDialog::render);
    connect(m_campaignsCubit, &CubitBase::changed, this, &ImportDialog::renderCampaigns);
    showStep(0);
    render();
    // Called after the connect, so the loading state and its result both reach renderCampaigns.
    m_campaignsCubit->loadCampaigns();
}

QWidget* ImportDialog::buildFilePage()
{
    auto* page = new QWidget(this);
    m_fileName = plainLabel(QStringLiteral("No file chosen"), page);
    m_fileName->setObjectName(QStringLiteral("importFileName"));
    m_choose = new QPushButton(QStringLiteral("Choose File…"), page);
    m_choose->setObjectName(QStringLiteral("chooseFileButton"));
    m_choose->setAccessibleName(QStringLiteral("Choose File…"));
    ClientsStyle::makeTextButton(m_choose);
    connect(m_choose, &QPushButton::clicked, this, &ImportDialog::chooseFile);
    m_spinner = new SpinnerWidget(18, ClientsStyle::darkBlue(), page);
    m_spinner->setAccessibleName(QStringLiteral("Reading the file"));
    m_busy = plainLabel(QStringLiteral("Reading and checking the file…"), page);
    m_busy->setObjectName(QStringLiteral("importBusy"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fileName, 1);
    fileRow->addWidget(m_spinner);
    fileRow->addWidget(m_busy);
    fileRow->addWidget(m_choose);

    m_error = plainLabel(QString(), page);
    m_error->setObjectName(QStringLiteral("importError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #b01e1e; font-weight: 600;"));
    m_options = new ImportOptionsPanel(page);
    m_mapping = new ImportMappingPanel(page);
    m_counts = plainLabel(QString(), page);
    m_counts->setObjectName(QStringLiteral("importCounts"));
    m_counts->setStyleSheet(QStringLiteral("font-weight: 600;"));
    m_problemsOnly = new QCheckBox(QStringLiteral("Show only rows with problems"), page);
    m_problemsOnly->setObjectName(QStringLiteral("problemsOnlyBox"));
    m_problemsOnly->setAccessibleName(m_problemsOnly->text());
    auto* countsRow = new QHBoxLayout;
    countsRow->addWidget(m_counts, 1);
    countsRow->addWidget(m_problemsOnly);

    m_model = new ImportPreviewModel(this);
    m_table = new QTableView(page);
    m_table->setObjectName(QStringLiteral("importPreviewTable"));
    m_table->setAccessibleName(QStringLiteral("Rows to import"));
    m_table->setModel(m_model);
    // Off, so Tab leaves the table instead of moving from cell to cell.
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed rows one text line tall plus 8 pixels, because word wrap is off.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Widths for the first seven columns only; the last column stretches to fill the rest.
    const int widths[] = {60, 90, 180, 140, 200, 110, 110};
    for (int column = 0; column < int(std::size(widths)); ++column)
        m_table->setColumnWidth(column, widths[column]);
    // The problems-only filter is applied in the model alone and never reaches the cubit.
    connect(m_problemsOnly, &QCheckBox::toggled, m_model, &ImportPreviewModel::setProblemsOnly);

    connect(m_options, &ImportOptionsPanel::encodingChosen, m_preview, &ImportPreviewCubit::setEncoding);
    connect(m_options, &ImportOptionsPanel::delimiterChosen, m_preview, &ImportPreviewCubit::setDelimiter);
    connect(m_options, &ImportOptionsPanel::headerChanged, m_preview, &ImportPreviewCubit::setHasHeader);
    connect(m_options, &ImportOptionsPanel::regionChosen, m_preview, &ImportPreviewCubit::setRegion);
    connect(m_options, &ImportOptionsPanel::dateOrderChosen, m_preview, &ImportPreviewCubit::setDateOrder);
    connect(m_options, &ImportOptionsPanel::duplicatesChosen, m_preview, &ImportPreviewCubit::setDuplicates);
    connect(m_mapping, &ImportMappingPanel::mappingChosen, m_preview, &ImportPreviewCubit::setMapping);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addLayout(fileRow);
    layout->addWidget(m_error);
    layout->addWidget(m_options);
    layout->addWidget(m_mapping);
    layout->addLayout(countsRow);
    // A stretch of 1000 against the trailing 1 gives the table almost all spare height whenever it
    // is visible.
    layout->addWidget(m_table, 1000);
    layout->addStretch(1); // holds the rest up when a refused file leaves no table
    return page;
}

QWidget* ImportDialog::buildCampaignPage()
{
    auto* page = new QWidget(this);
    m_campaigns = new CampaignSelectionView(page);
    auto* caption = plainLabel(QStringLiteral("New campaign (optional)"), page);
    m_newCampaign = new QLineEdit(page);
    m_newCampaign->setObjectName(QStringLiteral("newCampaignField"));
    m_newCampaign->setAccessibleName(QStringLiteral("New campaign (optional)"));
    m_newCampaign->setPlaceholderText(QStringLiteral("Name of a campaign to create for these clients"));
    m_newCampaign->setMaxLength(255);
    caption->setBuddy(m_newCampaign);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_campaigns);
    layout->addWidget(caption);
    layout->addWidget(m_newCampaign);
    layout->addStretch();
    return page;
}

void ImportDialog::openFile(const QString& path)
{
    // Returns to the file page first, so a drop while on the campaign page shows the new preview.
    showStep(0);
    m_preview->open(path);
}

void ImportDialog::chooseFile()
{
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Open"), QString(),
                                     QStringLiteral("Spreadsheet files (*.csv *.tsv *.txt);;All files (*)"));
    // A cancelled file dialog returns an empty path and leaves the current preview unchanged.
    if (!path.isEmpty())
        openFile(path);
}

void ImportDialog::render()
{
    const ImportPreviewState& state = m_preview->state();
    m_fileName->setText(state.fileName.isEmpty() ? QStringLiteral("No file chosen")
                                                 : state.fileName.left(kFileNameChars));
    m_spinner->setVisible(state.busy);
    m_busy->setVisible(state.busy);
    m_error->setText(state.error);
    m_error->setVisible(!state.error.isEmpty());
    m_options->render(state);
    // The preview stays null until a file has been read, so the mapping, counts, filter and table
    // stay hidden until then.
    const bool shown = state.preview != nullptr;
    m_mapping->setVisible(shown);
    m_counts->setVisible(shown);
    m_problemsOnly->setVisible(shown);
    m_table->setVisible(shown);
    // Also called with null, so the model empties when the preview goes away.
    m_model->setPreview(state.preview);
    bool importable = false;
    if (shown) {
        m_mapping->render(state.preview->header, *state.preview->settings.mapping);
        const ImportPreview::Counts& counts = state.preview->counts;
        const QLocale locale;
        m_counts->setText(QStringLiteral("%1 ready · %2 will update · %3 duplicates skipped · %4 errors")
                              .arg(locale.toString(counts.ready), locale.toString(counts.updates),
                                   locale.toString(counts.duplicates), locale.toString(counts.errors)));
        // Only rows that would be added or updated count: 0 ready and 3 updates is importable; 0
        // ready, 0 updates and 5 duplicates is not.
        importable = counts.ready + counts.updates > 0;
    }
    // On the campaign page Import is always enabled; on the file page Next also waits until a read
    // in progress finishes.
    m_next->setEnabled(m_step == 1 || (importable && !state.busy));
}

void ImportDialog::renderCampaigns()
{
    const CampaignsState& state = m_campaignsCubit->state();
    // While loading, the current list is kept and only the loading indicator is shown.
    if (std::holds_alternative<CampaignsLoading>(state)) {
        m_campaigns->setLoading(true);
        return;
    }
    const auto* loaded = std::get_if<CampaignsLoaded>(&state);
    // Any state other than loading or loaded, such as a failure, shows an empty list.
    m_campaigns->setCampaigns(loaded ? loaded->campaigns : QList<Campaign>{});
    m_campaigns->setLoading(false);
}

void ImportDialog::showStep(int step)
{
    m_step = step;
    const QString title = step == 0 ? QStringLiteral("Import Clients") : QStringLiteral("Assign Campaigns");
    m_title->setText(title);
    setWindowTitle(title);
    m_steps->setCurrentIndex(step);
    // Back only makes sense on the campaign page.
    m_back->setVisible(step == 1);
    m_next->setText(step == 0 ? QStringLiteral("Next") : QStringLiteral("Import"));
    // The accessible name follows the label, so assistive tools hear "Next" or "Import".
    m_next->setAccessibleName(m_next->text());
    render();
}

void ImportDialog::handleNext()
{
    // This check keeps a disabled Next from advancing, however handleNext is reached.
    if (!m_next->isEnabled())
        return;
    if (m_step == 0)
        showStep(1);
    else
        accept();
}

ImportPlan ImportDialog::plan() const
{
    // The new campaign text may be empty; the plan is built from the preview's current settings
    // and rows.
    return m_preview->plan(m_campaigns->choice().selectedIds(), m_newCampaign->text());
}

QString ImportDialog::importablePath(const QList<QUrl>& urls)
{
    // Several files, or a URL that is not a local file, give an empty path, e.g. two CSVs dropped
    // together are refused.
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    const QString path = urls.first().toLocalFile();
    // The suffix is compared in lower case, so "DATA.CSV" is accepted; only the part after the
    // last dot counts, so "a.tar.csv" is "csv".
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("csv") || suffix == QLatin1String("tsv") || suffix == QLatin1String("txt")
               ? path
               : QString();
}

void ImportDialog::dragEnterEvent(QDragEnterEvent* event)
{
    if (!importablePath(event->mimeData()->urls()).isEmpty())
        event->acceptProposedAction();
}

void ImportDialog::dropEvent(QDropEvent* event)
{
    const QString path = importablePath(event->mimeData()->urls());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // Goes through openFile so the file page is shown before the preview starts reading.
    openFile(path);
}
