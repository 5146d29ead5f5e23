/*
 * Runs an accepted import plan through ImportRunCubit and shows its phases as four stacked pages:
 * preparing, an offer to resume a stopped import, progress with a cancel button, and a summary
 * with counts. The constructor builds the cubit from the parent's provided client and campaign
 * repositories and a journal for the signed-in account, then renders and calls prepare(). Each
 * cubit change calls render(), which chooses the page from the state's phase, sets the primary
 * button through DialogKeys, and moves focus only when the page actually changes. Closing while
 * rows are being sent cancels first; done() announces changed clients when anything was sent, and
 * the destructor closes the cubit.
 */
#include "views/clients/import_run_dialog.h"

#include "blocs/import/import_run_cubit.h"
#include "core/apis.h"
#include "core/event_bus.h"
#include "core/events/clients_changed_event.h"
#include "core/provided_objects.h"
#include "repositories/campaign_repository.h"
#include "repositories/client_repository.h"
#include "repositories/import_journal.h"
#include "repositories/local_repository.h"
#include "widgets/button_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/spinner_widget.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kNameCap = 120; // a file name shown in a line

// Cuts a long name so the line stays at kNameCap characters: a 150-character name shows its first
// 119 characters and an ellipsis.
QString shown(const QString& text)
{
    return text.size() > kNameCap ? text.left(kNameCap - 1) + QChar(0x2026) : text;
}

// Makes a word-wrapped plain-text label, so file names and messages are never read as rich text,
// styled through Palette::sheet.
QLabel* textLabel(QWidget* parent, const QString& name, const QString& sheet)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(Palette::sheet(sheet));
    return label;
}

// The journal of the signed-in account at this service address.
std::unique_ptr<ImportJournal> openJournal(QWidget* parent)
{
    // Without a LocalRepository or a signed-in user the account key is "-", so a journal path can
    // still be built.
    QString account = QStringLiteral("-");
    if (LocalRepository* local = ProvidedObjects::maybeOf<LocalRepository>(parent))
        if (const std::optional<User> user = local->getUser())
            account = QString::number(user->id) + QLatin1Char(' ') + user->email;
    // The path depends on both the account and the service address, so each account on each
    // service keeps its own journal.
    auto journal = std::make_unique<ImportJournal>(ImportJournal::pathFor(account, Apis::baseUrl()));
    journal->open();
    return journal;
}

// Seconds are shown below a minute, minutes and seconds below an hour, and hours and minutes
// above: 75 gives "1 min 15 s" and 3725 gives "1 h 2 min".
QString duration(int seconds)
{
    if (seconds < 60)
        return QStringLiteral("%1 s").arg(seconds);
    if (seconds < 3600)
        return QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
    return QStringLiteral("%1 h %2 min").arg(seconds / 3600).arg(seconds % 3600 / 60);
}

} // namespace

ImportRunDialog::ImportRunDialog(ImportPlan plan, QWidget* parent)
    : QDialog(parent), m_pages(new QStackedWidget(this))
{
    // The cubit is parented to this dialog and goes with it; the repositories are required here
    // (of, not maybeOf), while the event bus in done() is optional.
    m_cubit = new ImportRunCubit(ProvidedObjects::of<ClientRepository>(parent),
                                 ProvidedObjects::of<CampaignRepository>(parent), openJournal(parent),
                                 std::move(plan), this);
    setObjectName(QStringLiteral("importRunDialog"));
    setWindowTitle(QStringLiteral("Import Clients"));
    setModal(true);
    setMinimumWidth(440);
    setMaximumWidth(560);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* heading = new QLabel(QStringLiteral("Import Clients"), this);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    ButtonStyle::makeDialogTitle(heading);
    auto* file = textLabel(this, QStringLiteral("importFileName"),
                           QStringLiteral("font-size: 13px; color: @bodyText;"));
    file->setText(shown(m_cubit->plan().fileName));

    m_preparing = new QWidget(this);
    m_preparing->setObjectName(QStringLiteral("preparing"));
    auto* preparingLayout = new QHBoxLayout(m_preparing);
    auto* spinner = new SpinnerWidget(24, Palette::kDarkBlue, m_preparing);
    spinner->setAccessibleName(QStringLiteral("Preparing the import"));
    preparingLayout->addWidget(spinner);
    preparingLayout->addWidget(new QLabel(QStringLiteral("Preparing…"), m_preparing), 1);
    m_resume = buildResumePage();
    m_running = buildRunningPage();
    m_summary = buildSummaryPage();
    // The page order in the stack is preparing, resume, running, summary.
    for (QWidget* page : {m_preparing, m_resume, m_running, m_summary})
        m_pages->addWidget(page);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(12);
    layout->addWidget(heading);
    layout->addWidget(file);
    layout->addWidget(m_pages);

    // The Continue button must exist here, so the pages are built before DialogKeys is installed.
    DialogKeys::install(this, m_continue);
    // The connection is made before render() and prepare(), so the first change prepare() makes
    // already reaches render().
    connect(m_cubit, &CubitBase::changed, this, &ImportRunDialog::render);
    render();
    m_cubit->prepare();
}

ImportRunDialog::~ImportRunDialog()
{
    // The cubit is closed before its parent, this dialog, deletes it.
    m_cubit->close();
}

QWidget* ImportRunDialog::buildResumePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("resume"));
    m_resumeText =
        textLabel(page, QStringLiteral("resumeText"), QStringLiteral("font-size: 14px; color: @bodyText;"));
    m_continue = new QPushButton(QStringLiteral("Continue"), page);
    m_continue->setObjectName(QStringLiteral("continueButton"));
    ButtonStyle::makeDark(m_continue);
    m_closeResume = new QPushButton(QStringLiteral("Close"), page);
    m_closeResume->setObjectName(QStringLiteral("closeResumeButton"));
    ButtonStyle::makeText(m_closeResume);
    // Continue asks the cubit to resume the stopped import from where the journal left it.
    connect(m_continue, &QPushButton::clicked, this, [this] { m_cubit->resume(); });
    // Closing the offer rejects the dialog; reject() steps in only while rows are being sent.
    connect(m_closeResume, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_closeResume);
    buttons->addWidget(m_continue);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_resumeText);
    layout->addLayout(buttons);
    return page;
}

QWidget* ImportRunDialog::buildRunningPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("running"));
    m_progress = new QProgressBar(page);
    m_progress->setObjectName(QStringLiteral("importProgress"));
    m_progress->setAccessibleName(QStringLiteral("Import progress"));
    m_progress->setTextVisible(false);
    m_progressText =
        textLabel(page, QStringLiteral("progressText"), QStringLiteral("font-size: 13px; color: @bodyText;"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), page);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    ButtonStyle::makeText(m_cancel);
    // Cancel only asks the cubit to stop; render() disables the button while the cancel is
    // pending.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cubit->cancel(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_progress);
    layout->addWidget(m_progressText);
    layout->addLayout(buttons);
    return page;
}

QWidget* ImportRunDialog::buildSummaryPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("summary"));
    m_summaryText =
        textLabel(page, QStringLiteral("summaryText"), QStringLiteral("font-size: 14px; color: @text;"));
    // The counts can be selected with the mouse so they can be copied.
    m_summaryText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_stopText =
        textLabel(page, QStringLiteral("stopText"), QStringLiteral("font-size: 14px; color: @error;"));
    m_problemText =
        textLabel(page, QStringLiteral("problemText"), QStringLiteral("font-size: 13px; color: @error;"));
    // The check box's state is passed to the cubit when the failed rows are saved.
    m_bom = new QCheckBox(QStringLiteral("With BOM for Excel"), page);
    m_bom->setObjectName(QStringLiteral("bomCheck"));
    m_saveFailed = new QPushButton(QStringLiteral("Save failed rows…"), page);
    m_saveFailed->setObjectName(QStringLiteral("saveFailedButton"));
    ButtonStyle::makeText(m_saveFailed);
    m_close = new QPushButton(QStringLiteral("Close"), page);
    m_close->setObjectName(QStringLiteral("closeButton"));
    ButtonStyle::makeDark(m_close);
    // The returned task is not kept; saveFailedRows guards itself against a second run and against
    // the dialog's deletion.
    connect(m_saveFailed, &QPushButton::clicked, this, [this] { saveFailedRows(); });
    // Close accepts the dialog, which goes through done() and its client-change notice.
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_bom);
    buttons->addStretch();
    buttons->addWidget(m_saveFailed);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_summaryText);
    layout->addWidget(m_stopText);
    layout->addWidget(m_problemText);
    layout->addLayout(buttons);
    return page;
}

QString ImportRunDialog::currentPage() const
{
    // The object names are "preparing", "resume", "running" and "summary", set as each page is
    // built.
    return m_pages->currentWidget()->objectName();
}

QString ImportRunDialog::progressText() const
{
    const ImportRunState& s = m_cubit->state();
    // A default QLocale formats the counts with the user's digit grouping.
    const QLocale locale;
    QString text = QStringLiteral("%1 of %2 rows").arg(locale.toString(s.done), locale.toString(s.total));
    // The rate and the time left are added only once the cubit has values for them: a positive
    // rate and a non-negative estimate.
    if (s.rowsPerSecond > 0)
        text += QStringLiteral(" · %1 rows/s").arg(locale.toString(s.rowsPerSecond, 'f', 1));
    if (s.secondsLeft >= 0)
        text += QStringLiteral(" · about %1 left").arg(duration(s.secondsLeft));
    if (s.cancelling)
        text += QStringLiteral("\nCancelling: waiting for the requests already sent…");
    return text;
}

void ImportRunDialog::render()
{
    const ImportRunState& s = m_cubit->state();
    // The page before the switch is kept so focus moves only on a page change, not on every
    // progress update.
    QWidget* focusedPage = m_pages->currentWidget();
    switch (s.phase) {
    case ImportRunState::Phase::Preparing:
        m_pages->setCurrentWidget(m_preparing);
        break;
    case ImportRunState::Phase::OfferResume:
        m_resumeText->setText(
            QStringLiteral("An import of this file stopped after %1 of %2 rows. Continue it? "
                           "Rows already imported are not sent again.")
                .arg(s.done)
                .arg(s.total));
        m_pages->setCurrentWidget(m_resume);
        DialogKeys::of(this)->setPrimary(m_continue);
        break;
    case ImportRunState::Phase::Running:
        // A range of 0 to 0 would turn the bar into a busy indicator, so a total of 0 still gives
        // a range of 0 to 1.
        m_progress->setRange(0, qMax(1, s.total));
        m_progress->setValue(s.done);
        m_progressText->setText(progressText());
        m_cancel->setEnabled(!s.cancelling);
        m_pages->setCurrentWidget(m_running);
        // While running no button is primary, so Enter does not trigger Cancel.
        DialogKeys::of(this)->setPrimary(nullptr);
        break;
    case ImportRunState::Phase::Finished: {
        QString summary = QStringLiteral("Created: %1\nUpdated: %2\nSkipped: %3\nFailed: %4")
                              .arg(s.created)
                              .arg(s.updated)
                              .arg(s.skipped)
                              .arg(s.failed);
        // Rows never sent are listed apart: with 500 rows and 320 done, "Not sent: 180" is added.
        if (s.done < s.total)
            summary += QStringLiteral("\nNot sent: %1").arg(s.total - s.done);
        if (s.cancelled)
            summary.prepend(QStringLiteral("Import cancelled.\n"));
        m_summaryText->setText(summary);
        m_stopText->setText(s.stopMessage);
        m_stopText->setVisible(!s.stopMessage.isEmpty());
        m_problemText->setText(s.problem);
        m_problemText->setVisible(!s.problem.isEmpty());
        // Saving failed rows, and the BOM choice for it, appear only when the cubit holds failed
        // rows.
        const bool anyFailed = !m_cubit->failedRows().isEmpty();
        m_saveFailed->setVisible(anyFailed);
        m_bom->setVisible(anyFailed);
        m_pages->setCurrentWidget(m_summary);
        DialogKeys::of(this)->setPrimary(m_close);
        break;
    }
    }
    // Each page gives focus to its main button when it first appears; the preparing page has none.
    if (focusedPage != m_pages->currentWidget()) {
        if (m_pages->currentWidget() == m_summary)
            m_close->setFocus();
        else if (m_pages->currentWidget() == m_running)
            m_cancel->setFocus();
        else if (m_pages->currentWidget() == m_resume)
            m_continue->setFocus();
    }
}

void ImportRunDialog::done(int result)
{
    // Whatever was sent reached the service: the clients lists read them again.
    const ImportRunState& s = m_cubit->state();
    // Skipped rows alone change nothing on the service, so only created, updated or failed rows
    // trigger the notice.
    if (s.created + s.updated + s.failed > 0) {
        // The event bus is optional; the clientsChanged signal is emitted either way.
        if (EventBus* bus = ProvidedObjects::maybeOf<EventBus>(parentWidget()))
            bus->fire(ClientsChangedEvent{});
        emit clientsChanged();
    }
    QDialog::done(result);
}

void ImportRunDialog::reject()
{
    // While rows are being sent, Escape and the window's close cancel first; the summary then closes.
    const ImportRunState& s = m_cubit->state();
    // While running, a reject only cancels and the dialog stays open until the summary is closed.
    if (s.phase == ImportRunState::Phase::Running) {
        m_cubit->cancel();
        return;
    }
    QDialog::reject();
}

QCoro::Task<> ImportRunDialog::saveFailedRows()
{
    // A save already in progress makes a second click do nothing.
    if (m_saving)
        co_return;
    // The QPointer tells whether the dialog was deleted during the file dialog or the await below.
    QPointer<ImportRunDialog> self(this);
    // A path already held in m_failedRowsPath is used without asking again.
    QString path = m_failedRowsPath;
    if (path.isEmpty())
        path = QFileDialog::getSaveFileName(this, QStringLiteral("Save failed rows"),
                                            QStringLiteral("failed-rows.csv"),
                                            QStringLiteral("CSV files (*.csv)"));
    // A cancelled file dialog gives an empty path, and nothing is saved.
    if (!self || path.isEmpty())
        co_return;
    m_saving = true;
    m_saveFailed->setEnabled(false);
    // An empty error string from the cubit means the rows were written.
    const QString error = co_await m_cubit->saveFailedRows(path, m_bom->isChecked());
    if (!self)
        co_return;
    // The flag and button are restored only if the dialog still exists after the await.
    m_saving = false;
    m_saveFailed->setEnabled(true);
    if (error.isEmpty())
        MessageBar::show(this, QStringLiteral("Failed rows saved"), MessageBar::Kind::Success);
    else
        MessageBar::showError(this, error);
}
