// Enter and Escape in every dialog of the application, through the one DialogKeys mechanism: a table over
// (dialog, what is typed, focused control, state of the primary button, key) and what follows (accepted,
// rejected, still open, requests sent). The dialogs talk to a real local server.
#include "gateway/gateway_session.h"

#include "blocs/campaigns/campaign_members_cubit.h"
#include "blocs/campaigns/campaign_sms_cubit.h"
#include "blocs/campaigns/campaigns_cubit.h"
#include "blocs/clients/audience_cubit.h"
#include "blocs/clients/client_email_sender.h"
#include "blocs/customers/users_cubit.h"
#include "blocs/gateway/gateway_cubit.h"
#include "blocs/gateway/recipient_directory_cubit.h"
#include "blocs/gateway/send_sms_cubit.h"
#include "blocs/mailbox/mailbox_cubit.h"
#include "core/platform/platform_services.h"
#include "core/provided_objects.h"
#include "repositories/campaign_repository.h"
#include "repositories/gateway_repository.h"
#include "repositories/user_repository.h"
#include "support/recording_clipboard.h"
#include "support/test_http_server.h"
#include "views/account/upgrade_dialog.h"
#include "views/campaigns/add_campaign_dialog.h"
#include "views/campaigns/edit_campaign_dialog.h"
#include "views/campaigns/send_campaign_sms_dialog.h"
#include "views/campaigns/super_admin_add_campaign_dialog.h"
#include "views/clients/add_client_dialog.h"
#include "views/clients/audience_dialog.h"
#include "views/clients/campaign_selection_view.h"
#include "views/clients/date_picker_dialog.h"
#include "views/clients/edit_client_dialog.h"
#include "views/clients/import_run_dialog.h"
#include "views/clients/name_dialog.h"
#include "views/clients/send_email_dialog.h"
#include "views/customers/aws_config_dialog.h"
#include "views/gateway/api_key_dialog.h"
#include "views/gateway/register_device_dialog.h"
#include "views/gateway/send_sms_dialog.h"
#include "views/mailbox/compose_email_dialog.h"
#include "views/plans/edit_plan_dialog.h"
#include "views/profile/delete_account_dialog.h"
#include "views/short_urls/create_short_url_dialog.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/dialog_fit.h"
#include "widgets/dialog_keys.h"
#include "widgets/discard_changes_guard.h"
#include "widgets/export_options_dialog.h"
#include "widgets/palette.h"
#include "widgets/send_sms_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {
// Canned answer for /api/campaign-clients: a status of 1 and a data list of two clients, ids 1001
// and 1000, with most fields null. The campaign dialogs read their member lists from it, and
// editClient's client uses id 1001.
const QByteArray kClients = R"({"status": 1, "data": [
  {"id": 1001, "name": "Baraka Mwangi", "mobile": "+254700111222", "email": null, "city": null, "dob": null,
   "campaigns": null, "campaign_names": null, "created_at": null, "updated_at": null},
  {"id": 1000, "name": "Chiku Otieno", "mobile": "+254700333444", "email": null, "city": null, "dob": null,
   "campaigns": null, "campaign_names": null, "created_at": null, "updated_at": null}]})";
// Canned answer for /api/users, with a single user (id 41) under data.users. The super-admin
// dialog lists these users, which is why the "check" preparation waits for exactly one row before
// ticking it.
const QByteArray kUsers = R"({"status": 1, "data": {"users": [
  {"id": 41, "name": "Amina Yusuf", "email": "amina@example.com", "user_type": "user", "phone": null,
   "address": null, "website": null, "is_premium": true, "plan_type": "business", "is_verified": true,
   "is_suspended": false, "premium_expires_at": null, "image": null, "created_at": "2025-11-03T09:15:22.000Z",
   "updated_at": "2025-11-03T09:15:22.000Z", "aws_tenant_name": null, "aws_configuration_set": null}]}})";
// Canned answer for /api/campaigns, with one campaign whose id 7 matches the Campaign values built
// for editCampaign and campaignSendSms in openDialog.
const QByteArray kCampaigns = R"({"status": 1, "data": [
  {"id": 7, "name": "Black Friday", "user_count": 2, "created_at": "2025-11-20T12:00:00.000Z",
   "updated_at": "2025-11-21T12:00:00.000Z"}]})";
// Answer served at /api/campaigns/7, the path whose PUT the edit campaign dialog sends on save
// (see actionPath). A status of 1 here lets Enter in its name field end accepted.
const QByteArray kSavedCampaign = R"({"status": 1, "data": {"id": 7, "name": "Renamed", "user_count": 1,
  "created_at": "2025-11-20T12:00:00.000Z", "updated_at": "2025-11-21T12:00:00.000Z"}})";
// Answer to the device registration request, with one device (id 5) under data.device. After it,
// the register rows still expect the dialog open with exactly one request sent.
const QByteArray kRegistered = R"({"status": 1, "data": {"device": {"id": 5, "name": "Front desk",
  "apiKey": "gw_new_key", "is_active": true, "last_seen": "2026-03-05T14:00:00.000Z",
  "created_at": "2025-12-01T07:30:00.000Z"}}})";

// The table stores the key as an int. enterAndEscape turns Enter into Qt::Key_Return and Escape
// into Qt::Key_Escape when it clicks.
enum Key
{
    Enter,
    Escape,
};

// What the dialog answered: QDialog::Accepted, QDialog::Rejected, or kOpen while it has not.
constexpr int kOpen = -1;
// Set only by the finished handler that openDialog connects, and put back to kOpen in init so one
// row's answer never carries into the next. It is a namespace variable, so that handler's lambda
// needs no captures.
int g_result = kOpen;
} // namespace

// init and cleanup run around every row, so each row gets its own server, session, root window and
// dialog. Every test builds its dialog by name through openDialog, so all tests use the same
// construction of each kind.
class TestDialogKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void enterAndEscape_data();
    void enterAndEscape();
    void primaryIsTheOnlyDefault_data();
    void primaryIsTheOnlyDefault();
    void primaryButtonsShareOneLook_data();
    void primaryButtonsShareOneLook();
    void dialogStaysInsideTheWindow_data();
    void dialogStaysInsideTheWindow();
    void fieldLabelsShareOneLook_data();
    void fieldLabelsShareOneLook();
    void editCampaignSearchHasAVisibleLabel();
    void focusOnOpenIsTheFirstField_data();
    void focusOnOpenIsTheFirstField();
    void closingAfterAChangeAsks_data();
    void closingAfterAChangeAsks();

private:
    // Returns null for a kind it does not know, and every caller checks that with QVERIFY before
    // using the dialog.
    QDialog* openDialog(const QString& kind);
    // The request that the dialog's primary action sends, if it sends one.
    static QString actionPath(const QString& kind);
    // Counts the server's recorded requests whose method and path match a string such as "PUT
    // /api/campaigns/7".
    int requestsTo(const QString& methodAndPath) const;
    // Only editCampaign and registerDevice are handled. A row must script the action's route to
    // hang first, as the "busy" preparation does.
    void makeBusy(const QString& kind);

    // Destroyed last in cleanup, after everything that could still send it a request.
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<GatewaySession> m_session;
    // Built from a reference to the session's service, so cleanup resets it before the session.
    std::unique_ptr<CampaignRepository> m_campaigns;
    std::unique_ptr<QWidget> m_host;
    // A QPointer, so it becomes null if the dialog is already gone, and the delete in cleanup then
    // does nothing.
    QPointer<QDialog> m_dialog;
    // The clipboard is owned by PlatformServices once registered, so it is never deleted here.
    RecordingClipboard* m_clipboard = nullptr;
};

void TestDialogKeys::init()
{
    // Every path the dialogs read or write is given an answer before any dialog is built.
    m_server = std::make_unique<TestHttpServer>();
    m_server->configureApis();
    m_server->reply(QStringLiteral("/api/campaign-clients"), 200, kClients);
    m_server->reply(QStringLiteral("/api/users"), 200, kUsers);
    m_server->reply(QStringLiteral("/api/campaigns"), 200, kCampaigns);
    m_server->reply(QStringLiteral("/api/campaigns/7"), 200, kSavedCampaign);
    m_server->reply(QStringLiteral("/api/v1/gateway/devices/register"), 200, kRegistered);
    // The device list answers with an empty JSON array.
    m_server->reply(QStringLiteral("/api/v1/gateway/devices"), 200, "[]");
    m_session = std::make_unique<GatewaySession>(QStringLiteral("token"));
    m_campaigns = std::make_unique<CampaignRepository>(*m_session->service);
    // Dialogs are parented to this 900×700 root. dialogStaysInsideTheWindow resizes it before
    // opening.
    m_host = m_session->makeRoot(QSize(900, 700));
    m_host->show();
    m_clipboard = new RecordingClipboard;
    // The clipboard is handed over as a unique_ptr, so copying in the API key dialog lands in the
    // recording clipboard instead of the system one.
    PlatformServices::registerClipboard(std::unique_ptr<Clipboard>(m_clipboard));
    g_result = kOpen;
}

// Teardown goes in the reverse of dependency: the dialog first, then the host, whose children
// include the cubits parented to it in openDialog, then the repository, the session and the
// server.
void TestDialogKeys::cleanup()
{
    delete m_dialog;
    m_host.reset();
    m_campaigns.reset();
    m_session.reset();
    m_server.reset();
}

// Builds the dialog for a kind with the root window as parent, feeding it cubits and repositories
// from the shared session. It then records its answer in g_result, opens it and waits for it to be
// exposed.
QDialog* TestDialogKeys::openDialog(const QString& kind)
{
    QWidget* host = m_host.get();
    QDialog* dialog = nullptr;
    if (kind == QLatin1String("addCampaign")) {
        // Both campaign member cubits here read through m_campaigns. The super-admin one instead
        // owns a UserRepository, so its list comes from /api/users.
        dialog = new AddCampaignDialog(new CampaignMembersCubit(*m_campaigns), host);
    } else if (kind == QLatin1String("superAdminAddCampaign")) {
        dialog = new SuperAdminAddCampaignDialog(
            new CampaignMembersCubit(std::make_unique<UserRepository>(*m_session->service)), host);
    } else if (kind == QLatin1String("editCampaign")) {
        // Only id and name are set. The id 7 is what makes the save go to /api/campaigns/7.
        Campaign campaign;
        campaign.id = 7;
        campaign.name = QStringLiteral("Black Friday");
        dialog = new EditCampaignDialog(campaign, new CampaignMembersCubit(*m_campaigns), host);
    } else if (kind == QLatin1String("addClient")) {
        dialog = new AddClientDialog(new CampaignsCubit(*m_campaigns), host);
    } else if (kind == QLatin1String("editClient")) {
        // The id 1001 matches the first client in kClients.
        Client client;
        client.id = 1001;
        client.name = QStringLiteral("Baraka Mwangi");
        client.mobile = QStringLiteral("+254700111222");
        dialog = new EditClientDialog(client, host);
    } else if (kind == QLatin1String("datePicker")) {
        // The picker opens on a preset date, so its year and month fields hold values from the
        // start.
        dialog = new DatePickerDialog(QDate(1990, 7, 14), host);
    } else if (kind == QLatin1String("confirmDelete")) {
        dialog = new ConfirmDeleteDialog(QStringLiteral("Delete Campaign"),
                                         ConfirmDeleteDialog::quotedQuestion(QStringLiteral("Spring")), host);
    } else if (kind == QLatin1String("registerDevice")) {
        // The cubit is parented to the host, so it outlives the dialog and is freed when the host
        // is reset in cleanup. The dialog holds it by reference.
        auto* cubit = new GatewayCubit(GatewayRepository(*m_session->service), host);
        dialog = new RegisterDeviceDialog(*cubit, host);
    } else if (kind == QLatin1String("apiKey")) {
        // The key shown is fixed, and copying it goes to the RecordingClipboard registered in
        // init.
        dialog = new ApiKeyDialog(QStringLiteral("gw_0123456789abcdef"), host);
    } else if (kind == QLatin1String("editPlan")) {
        Plan plan;
        plan.id = 2;
        plan.planType = QStringLiteral("premium");
        plan.price = 5;
        // Only id, plan type and price are set. The limit fields take whatever the dialog shows
        // for an unset plan.
        dialog = new EditPlanDialog(plan, host);
    } else if (kind == QLatin1String("upgrade")) {
        dialog = new UpgradeDialog(QStringLiteral("premium"), host);
    } else if (kind == QLatin1String("clientSendEmail")) {
        // The sender takes the session's clients repository and the id 42.
        dialog = new SendEmailDialog(QStringLiteral("ana@example.com"), QStringLiteral("Ana Silva"),
                                     new ClientEmailSender(*m_session->clients, 42), host);
    } else if (kind == QLatin1String("createShortUrl")) {
        dialog = new CreateShortUrlDialog(host);
    } else if (kind == QLatin1String("deleteAccount")) {
        dialog = new DeleteAccountDialog(host);
    } else if (kind == QLatin1String("awsConfig")) {
        User user;
        user.id = 41;
        user.name = QStringLiteral("Amina Yusuf");
        // The users cubit is parented to the host and built on a UserRepository over the session's
        // service.
        dialog = new AwsConfigDialog(user, new UsersCubit(UserRepository(*m_session->service), host), host);
    } else if (kind == QLatin1String("saveSegment")) {
        // The last text argument prefills the name field, which is why Enter in the name accepts
        // in the table.
        dialog = new NameDialog(QStringLiteral("Save Segment"), QStringLiteral("Segment name"),
                                QStringLiteral("Save"), QStringLiteral("VIP in Nairobi"), 80, host);
    } else if (kind == QLatin1String("campaignFromClients")) {
        // Two client ids with no campaign name yet, so Enter in the name field keeps the dialog
        // open.
        dialog = new AudienceDialog(AudienceDialog::Mode::CreateCampaign, new AudienceCubit(*m_campaigns),
                                    {1001, 1002}, host);
    } else if (kind == QLatin1String("deviceSendSms")) {
        auto* cubit = new GatewayCubit(GatewayRepository(*m_session->service), host);
        // The device id 5 and its name are passed alongside a recipient directory over the
        // session's clients.
        dialog = new gateway::SendSmsDialog(*cubit, new RecipientDirectoryCubit(*m_session->clients), 5,
                                            QStringLiteral("Front desk"), host);
    } else if (kind == QLatin1String("clientSendSms")) {
        dialog = new clients::SendSmsDialog(QStringLiteral("+254700111222"), QStringLiteral("Baraka Mwangi"),
                                            new SendSmsCubit(GatewayRepository(*m_session->service)), host);
    } else if (kind == QLatin1String("campaignSendSms")) {
        Campaign campaign;
        campaign.id = 7;
        campaign.name = QStringLiteral("Black Friday");
        dialog = new SendCampaignSmsDialog(
            campaign, new CampaignSmsCubit(GatewayRepository(*m_session->service), *m_campaigns, 7), host);
    } else if (kind == QLatin1String("composeEmail")) {
        // The mailbox cubit is created with the host as parent and passed by reference.
        // std::nullopt opens the compose dialog empty.
        dialog = new ComposeEmailDialog(*new MailboxCubit(*m_session->service, host), std::nullopt, host);
    } else if (kind == QLatin1String("exportOptions")) {
        // The two scope texts become the choices that the table reaches as scope0 and scope1.
        dialog = new ExportOptionsDialog(
            QStringLiteral("Export Clients"), QStringLiteral("clients.csv"),
            {QStringLiteral("All clients"), QStringLiteral("Only the rows shown")}, host);
    } else if (kind == QLatin1String("importRun")) {
        // A plan with nothing to send: the dialog goes straight to its summary.
        host->findChild<ProvidedObjects*>()->provide(*m_campaigns);
        ImportPlan plan;
        plan.fileName = QStringLiteral("empty.csv");
        plan.contentHash = "dialog-keys";
        auto* run = new ImportRunDialog(plan, host);
        // qWaitFor polls until the summary page shows. A timeout only warns, so the row then fails
        // on its own checks instead of here.
        if (!QTest::qWaitFor([run] { return run->currentPage() == QLatin1String("summary"); }))
            qWarning("the import did not reach its summary");
        dialog = run;
    }
    if (!dialog)
        return nullptr;
    // Uses this test object as context, so the connection ends if either side is destroyed. Every
    // kind reports its answer through the same global.
    connect(dialog, &QDialog::finished, this, [](int result) { g_result = result; });
    m_dialog = dialog;
    // open() returns at once with the dialog window-modal, so the caller can send keys and clicks
    // into it.
    dialog->open();
    if (!QTest::qWaitForWindowExposed(dialog))
        qWarning("the dialog was not exposed");
    return dialog;
}

// The two kinds whose primary action sends a request the table counts. An empty string makes
// enterAndEscape skip the request check.
QString TestDialogKeys::actionPath(const QString& kind)
{
    if (kind == QLatin1String("editCampaign"))
        return QStringLiteral("PUT /api/campaigns/7");
    if (kind == QLatin1String("registerDevice"))
        return QStringLiteral("POST /api/v1/gateway/devices/register");
    return QString();
}

int TestDialogKeys::requestsTo(const QString& methodAndPath) const
{
    int count = 0;
    // The method bytes are read as Latin-1 and joined to the URL's path with one space. The path
    // leaves out any query, so a PUT to /api/campaigns/7?x=1 still counts as "PUT
    // /api/campaigns/7".
    for (const RecordedRequest& request : m_server->requests())
        if (QString::fromLatin1(request.method) + u' ' + request.url.path() == methodAndPath)
            ++count;
    return count;
}

// Relies on the row having scripted the matching route to hang, so the first press stays in flight
// and the primary button stays busy.
void TestDialogKeys::makeBusy(const QString& kind)
{
    // The first press is on its way and the service does not answer: the primary button is busy.
    if (kind == QLatin1String("editCampaign")) {
        auto* dialog = qobject_cast<EditCampaignDialog*>(m_dialog.data());
        // A non-empty name, so the press gets past the form's own check and actually sends.
        m_dialog->findChild<QLineEdit*>(QStringLiteral("campaignNameField"))->setText(QStringLiteral("Busy"));
        m_dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        QTRY_VERIFY(dialog->isSaving());
    } else if (kind == QLatin1String("registerDevice")) {
        auto* dialog = qobject_cast<RegisterDeviceDialog*>(m_dialog.data());
        m_dialog->findChild<QLineEdit*>(QStringLiteral("deviceNameField"))->setText(QStringLiteral("Busy"));
        m_dialog->findChild<QPushButton*>(QStringLiteral("generateApiKeyButton"))->click();
        QTRY_VERIFY(dialog->isBusy());
    }
    // Exactly one request must be out before the key is pressed. The row's count of 1 then shows
    // that Enter while busy sends no second one.
    QTRY_COMPARE(requestsTo(actionPath(kind)), 1);
}

// Each row builds a dialog, prepares it, gives the focus to one control, presses one key and
// states the outcome. It also states how many primary-action requests exist in the end.
void TestDialogKeys::enterAndEscape_data()
{
    QTest::addColumn<QString>("kind");
    // "name=" fills whichever campaign or device name field the dialog has, and "limit=" fills
    // smsLimitField. "check" names a campaign and ticks the one listed user, and "step1" moves add
    // client to its second step. "busy" leaves the primary request hanging, and "loading" leaves
    // the member list request hanging.
    QTest::addColumn<QString>(
        "prepare"); // "", "name=<text>", "limit=<text>", "check", "step1", "busy", "loading"
    QTest::addColumn<QString>("focus"); // the focused control's objectName ("": the dialog itself)
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("outcome"); // accepted, rejected, open, step1
    QTest::addColumn<int>("requests");    // requests of the primary action sent in the end

    // The usual preparation for the campaign dialogs: a valid name, so Enter fails only for the
    // reason the row names.
    const QString name = QStringLiteral("name=Spring");
    // The three campaign dialogs: Enter in the name field is the primary action, never "Cancel".
    QTest::newRow("add campaign: Enter in the name")
        << "addCampaign" << name << "campaignNameField" << int(Enter) << "accepted" << 0;
    // An empty name makes Enter keep the dialog open, with nothing sent.
    QTest::newRow("add campaign: Enter with no name") << "addCampaign"
                                                      << "name="
                                                      << "campaignNameField" << int(Enter) << "open" << 0;
    // Enter in a search field never submits the form.
    QTest::newRow("add campaign: Enter in the search")
        << "addCampaign" << name << "searchField" << int(Enter) << "open" << 0;
    QTest::newRow("add campaign: Enter on Select All")
        << "addCampaign" << name << "selectAllCheck" << int(Enter) << "accepted" << 0;
    QTest::newRow("add campaign: Enter on the list")
        << "addCampaign" << name << "memberList" << int(Enter) << "accepted" << 0;
    QTest::newRow("add campaign: Enter on Cancel")
        << "addCampaign" << name << "cancelButton" << int(Enter) << "rejected" << 0;
    // The focus is empty, so the key goes to the dialog itself. With the member list never
    // answered, Enter must do nothing.
    QTest::newRow("add campaign: Enter while loading") << "addCampaign"
                                                       << "loading"
                                                       << "" << int(Enter) << "open" << 0;
    QTest::newRow("add campaign: Escape in the name")
        << "addCampaign" << name << "campaignNameField" << int(Escape) << "rejected" << 0;
    QTest::newRow("add campaign: Escape in the search")
        << "addCampaign" << name << "searchField" << int(Escape) << "rejected" << 0;

    // Super-admin creation needs both a name and a ticked customer. The row below shows that a
    // name alone keeps the dialog open.
    QTest::newRow("admin add campaign: Enter in the name")
        << "superAdminAddCampaign"
        << "check"
        << "campaignNameField" << int(Enter) << "accepted" << 0;
    QTest::newRow("admin add campaign: Enter without customers")
        << "superAdminAddCampaign" << name << "campaignNameField" << int(Enter) << "open" << 0;
    QTest::newRow("admin add campaign: Enter in the search") << "superAdminAddCampaign"
                                                             << "check"
                                                             << "searchField" << int(Enter) << "open" << 0;
    QTest::newRow("admin add campaign: Enter in the status filter")
        << "superAdminAddCampaign"
        << "check"
        << "statusFilter" << int(Enter) << "open" << 0;
    QTest::newRow("admin add campaign: Escape") << "superAdminAddCampaign"
                                                << "check"
                                                << "campaignNameField" << int(Escape) << "rejected" << 0;

    // Accepting here follows the PUT, which is answered with kSavedCampaign.
    QTest::newRow("edit campaign: Enter in the name")
        << "editCampaign" << name << "campaignNameField" << int(Enter) << "accepted" << 1;
    QTest::newRow("edit campaign: Enter in the search")
        << "editCampaign" << name << "searchField" << int(Enter) << "open" << 0;
    // The single request counted is the one makeBusy sent. Enter while saving adds none and leaves
    // the dialog open.
    QTest::newRow("edit campaign: Enter while saving") << "editCampaign"
                                                       << "busy"
                                                       << "campaignNameField" << int(Enter) << "open" << 1;
    QTest::newRow("edit campaign: Escape in the search")
        << "editCampaign" << name << "searchField" << int(Escape) << "rejected" << 0;

    // Step 0 of add client: Enter moves on to step 1 instead of accepting. Name and mobile are
    // filled later in enterAndEscape because the preparation is empty.
    QTest::newRow("add client: Enter in the name goes on") << "addClient"
                                                           << ""
                                                           << "nameField" << int(Enter) << "step1" << 0;
    QTest::newRow("add client: Enter in the campaign search")
        << "addClient"
        << "step1"
        << "campaignSearchField" << int(Enter) << "step1" << 0;
    // On step 1, Enter on the Select All box finishes and creates the client.
    QTest::newRow("add client: Enter on Select All creates")
        << "addClient"
        << "step1"
        << "selectAllBox" << int(Enter) << "accepted" << 0;
    // Escape rejects from step 1 just as from the first step.
    QTest::newRow("add client: Escape in the campaign search")
        << "addClient"
        << "step1"
        << "campaignSearchField" << int(Escape) << "rejected" << 0;
    QTest::newRow("edit client: Enter in the city") << "editClient"
                                                    << ""
                                                    << "cityField" << int(Enter) << "accepted" << 0;
    // Enter on a focused Cancel is a rejection, not the default action.
    QTest::newRow("edit client: Enter on Cancel") << "editClient"
                                                  << ""
                                                  << "cancelButton" << int(Enter) << "rejected" << 0;
    // Saving a segment: Enter saves the name given, Escape cancels.
    QTest::newRow("save segment: Enter in the name") << "saveSegment"
                                                     << ""
                                                     << "nameField" << int(Enter) << "accepted" << 0;
    // The same Cancel rule holds for the segment name dialog.
    QTest::newRow("save segment: Enter on Cancel") << "saveSegment"
                                                   << ""
                                                   << "cancelButton" << int(Enter) << "rejected" << 0;
    QTest::newRow("save segment: Escape") << "saveSegment"
                                          << ""
                                          << "nameField" << int(Escape) << "rejected" << 0;
    // A campaign from the clients shown: without a name Enter says so and the dialog stays.
    QTest::newRow("campaign from clients: Enter with no name")
        << "campaignFromClients"
        << ""
        << "campaignNameField" << int(Enter) << "open" << 0;
    // Escape rejects even when the missing name would block Enter.
    QTest::newRow("campaign from clients: Escape") << "campaignFromClients"
                                                   << ""
                                                   << "campaignNameField" << int(Escape) << "rejected" << 0;
    QTest::newRow("edit client: Escape") << "editClient"
                                         << ""
                                         << "nameField" << int(Escape) << "rejected" << 0;
    QTest::newRow("date picker: Enter on OK") << "datePicker"
                                              << ""
                                              << "dateOkButton" << int(Enter) << "accepted" << 0;
    // Enter in the year or the month moves on to the days; it never closes the picker.
    QTest::newRow("date picker: Enter in the year") << "datePicker"
                                                    << ""
                                                    << "dobYearField" << int(Enter) << "open" << 0;
    QTest::newRow("date picker: Enter in the month") << "datePicker"
                                                     << ""
                                                     << "dobMonthField" << int(Enter) << "open" << 0;
    QTest::newRow("date picker: Escape") << "datePicker"
                                         << ""
                                         << "dobCalendar" << int(Escape) << "rejected" << 0;

    // Deleting needs a deliberate choice: Enter keeps what is there unless "Delete" has the focus.
    QTest::newRow("confirm delete: Enter") << "confirmDelete"
                                           << ""
                                           << "" << int(Enter) << "rejected" << 0;
    // Only a Delete button that has the focus accepts on Enter.
    QTest::newRow("confirm delete: Enter on Delete") << "confirmDelete"
                                                     << ""
                                                     << "deleteButton" << int(Enter) << "accepted" << 0;
    QTest::newRow("confirm delete: Escape") << "confirmDelete"
                                            << ""
                                            << "deleteButton" << int(Escape) << "rejected" << 0;

    // Registration sends one request and the dialog stays open after its answer.
    QTest::newRow("register device: Enter in the name") << "registerDevice"
                                                        << "name=Front desk"
                                                        << "deviceNameField" << int(Enter) << "open" << 1;
    QTest::newRow("register device: Enter with no name") << "registerDevice"
                                                         << "name="
                                                         << "deviceNameField" << int(Enter) << "open" << 0;
    // While registering, Enter must not send a second request.
    QTest::newRow("register device: Enter while registering")
        << "registerDevice"
        << "busy"
        << "deviceNameField" << int(Enter) << "open" << 1;
    QTest::newRow("register device: Escape") << "registerDevice"
                                             << "name=Front desk"
                                             << "deviceNameField" << int(Escape) << "rejected" << 0;
    // Only Escape is checked for the API key dialog.
    QTest::newRow("api key: Escape") << "apiKey"
                                     << ""
                                     << "apiKeyText" << int(Escape) << "rejected" << 0;

    QTest::newRow("edit plan: Enter in the price") << "editPlan"
                                                   << ""
                                                   << "priceField" << int(Enter) << "accepted" << 0;
    // A limit of 2.5 keeps the dialog open on Enter.
    QTest::newRow("edit plan: Enter with a fraction in a limit") << "editPlan"
                                                                 << "limit=2.5"
                                                                 << "priceField" << int(Enter) << "open" << 0;
    QTest::newRow("edit plan: Enter on Cancel") << "editPlan"
                                                << ""
                                                << "cancelButton" << int(Enter) << "rejected" << 0;
    QTest::newRow("edit plan: Escape in a limit") << "editPlan"
                                                  << ""
                                                  << "smsLimitField" << int(Escape) << "rejected" << 0;
    // Enter on a duration row accepts the upgrade.
    QTest::newRow("upgrade: Enter on a duration") << "upgrade"
                                                  << ""
                                                  << "durationRow2" << int(Enter) << "accepted" << 0;
    QTest::newRow("upgrade: Enter on Cancel") << "upgrade"
                                              << ""
                                              << "cancelButton" << int(Enter) << "rejected" << 0;
    QTest::newRow("upgrade: Escape") << "upgrade"
                                     << ""
                                     << "durationRow0" << int(Escape) << "rejected" << 0;
    QTest::newRow("export options: Enter in the file") << "exportOptions"
                                                       << ""
                                                       << "exportPath" << int(Enter) << "accepted" << 0;
    QTest::newRow("export options: Enter on Cancel") << "exportOptions"
                                                     << ""
                                                     << "cancelButton" << int(Enter) << "rejected" << 0;
    QTest::newRow("export options: Escape") << "exportOptions"
                                            << ""
                                            << "scope1" << int(Escape) << "rejected" << 0;
    // The import run dialog is already on its summary page. Enter with the key sent to the dialog
    // accepts, matching closeButton being its primary.
    QTest::newRow("import run: Enter on the summary") << "importRun"
                                                      << ""
                                                      << "" << int(Enter) << "accepted" << 0;
    QTest::newRow("import run: Escape on the summary") << "importRun"
                                                       << ""
                                                       << "" << int(Escape) << "rejected" << 0;
}

void TestDialogKeys::enterAndEscape()
{
    QFETCH(QString, kind);
    QFETCH(QString, prepare);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, outcome);
    QFETCH(int, requests);

    // Scripting comes before openDialog because the dialog asks for its member list as soon as it
    // is built. Hang leaves the request unanswered.
    if (prepare == QLatin1String("loading"))
        m_server->script(QStringLiteral("/api/campaign-clients"),
                         {200, {}, {}, ScriptedResponse::Mode::Hang});
    if (prepare == QLatin1String("busy")) {
        // Both action routes are made to hang, and makeBusy then uses the one for this kind.
        m_server->script(QStringLiteral("/api/campaigns/7"), {200, {}, {}, ScriptedResponse::Mode::Hang});
        m_server->script(QStringLiteral("/api/v1/gateway/devices/register"),
                         {200, {}, {}, ScriptedResponse::Mode::Hang});
    }
    QDialog* dialog = openDialog(kind);
    QVERIFY(dialog);
    // Every dialog in the table must carry a DialogKeys.
    QVERIFY(DialogKeys::of(dialog));
    // With "loading" the form never appears, so waiting for it would fail.
    if (prepare != QLatin1String("loading")) {
        // The member lists are read first; the form shows once they are there.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("campaignNameField")))
            QTRY_VERIFY(name->isVisible());
        // Campaign member dialogs are also waited on until their loading ends.
        if (auto* campaigns = qobject_cast<CampaignMembersDialog*>(dialog))
            QTRY_VERIFY(!campaigns->isLoading());
    }

    if (prepare.startsWith(QLatin1String("limit="))) {
        // mid(6) drops "limit=", so "limit=2.5" types "2.5".
        dialog->findChild<QLineEdit*>(QStringLiteral("smsLimitField"))->setText(prepare.mid(6));
    } else if (prepare.startsWith(QLatin1String("name="))) {
        // mid(5) drops "name=", so "name=" alone clears the field.
        const QString text = prepare.mid(5);
        for (const char* field : {"campaignNameField", "deviceNameField"})
            if (auto* edit = dialog->findChild<QLineEdit*>(QLatin1String(field)))
                edit->setText(text);
    } else if (prepare == QLatin1String("check")) {
        dialog->findChild<QLineEdit*>(QStringLiteral("campaignNameField"))->setText(QStringLiteral("Spring"));
        auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("memberList"));
        // Waits for the single user row from kUsers, then ticks it through the model as a click on
        // its box would.
        QTRY_COMPARE(list->model()->rowCount(), 1);
        list->model()->setData(list->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    } else if (prepare == QLatin1String("step1")) {
        auto* add = qobject_cast<AddClientDialog*>(dialog);
        dialog->findChild<QLineEdit*>(QStringLiteral("nameField"))->setText(QStringLiteral("Ana"));
        dialog->findChild<QLineEdit*>(QStringLiteral("mobileField"))->setText(QStringLiteral("+1555"));
        // Moves to step 1 directly instead of by key, so the Enter tested is the only key pressed.
        add->handleNext();
        QCOMPARE(add->step(), 1);
        QTRY_VERIFY(add->campaignSelection()->searchField()->isVisible());
    } else if (prepare == QLatin1String("busy")) {
        makeBusy(kind);
    }
    // Add client rows without a preparation still need a valid first step, so Enter in the name
    // has something to move past.
    if (kind == QLatin1String("addClient") && prepare.isEmpty()) {
        dialog->findChild<QLineEdit*>(QStringLiteral("nameField"))->setText(QStringLiteral("Ana"));
        dialog->findChild<QLineEdit*>(QStringLiteral("mobileField"))->setText(QStringLiteral("+1555"));
    }

    // An empty focus column sends the key to the dialog itself.
    QWidget* target = dialog;
    if (!focus.isEmpty()) {
        target = dialog->findChild<QWidget*>(focus);
        QVERIFY2(target, qPrintable(focus));
        QVERIFY2(target->isVisible(), qPrintable(focus));
        // The focus is set with the reason a Tab press would give.
        target->setFocus(Qt::TabFocusReason);
        // A control with a focus proxy passes its focus on, so the key is sent to the proxy that
        // really holds it.
        if (target->focusProxy())
            target = target->focusProxy();
        // Checks that the focus landed where the row says before the key is pressed.
        QCOMPARE(dialog->focusWidget(), target);
    }
    // The key goes to the focused control, so shortcuts and the default button are reached the way
    // a real press reaches them.
    QTest::keyClick(target, key == Enter ? Qt::Key_Return : Qt::Key_Escape);

    if (outcome == QLatin1String("accepted")) {
        QTRY_COMPARE(g_result, int(QDialog::Accepted));
    } else if (outcome == QLatin1String("rejected")) {
        QTRY_COMPARE(g_result, int(QDialog::Rejected));
    } else {
        // Waits 150 ms, long enough for an answer to have arrived had the key triggered one.
        QTest::qWait(150); // an answer would have arrived by now
        QCOMPARE(g_result, kOpen);
        QVERIFY(dialog->isVisible());
        // A step1 outcome also requires that add client is on its second step.
        if (outcome == QLatin1String("step1"))
            QCOMPARE(qobject_cast<AddClientDialog*>(dialog)->step(), 1);
        // The focus is never left on a hidden control.
        QVERIFY(!dialog->focusWidget() || dialog->focusWidget()->isVisible());
    }
    const QString path = actionPath(kind);
    // Only for kinds with a counted action. QTRY waits, because the request may still be reaching
    // the server.
    if (!path.isEmpty())
        QTRY_COMPARE(requestsTo(path), requests);
}

// The primary button of each dialog by objectName. confirmDelete's is Cancel, so Enter keeps the
// item.
void TestDialogKeys::primaryIsTheOnlyDefault_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("primary");
    for (const auto& [kind, primary] : std::initializer_list<std::pair<const char*, const char*>>{
             {"addCampaign", "createButton"},
             {"superAdminAddCampaign", "createButton"},
             {"editCampaign", "saveButton"},
             {"addClient", "nextButton"},
             {"editClient", "updateButton"},
             {"datePicker", "dateOkButton"},
             {"confirmDelete", "cancelButton"},
             {"registerDevice", "generateApiKeyButton"},
             {"apiKey", "copyApiKeyButton"},
             {"editPlan", "saveButton"},
             {"upgrade", "continueButton"},
             {"exportOptions", "exportButton"},
             {"importRun", "closeButton"},
         })
        QTest::newRow(kind) << QString::fromLatin1(kind) << QString::fromLatin1(primary);
}

void TestDialogKeys::primaryIsTheOnlyDefault()
{
    QFETCH(QString, kind);
    QFETCH(QString, primary);
    QDialog* dialog = openDialog(kind);
    QVERIFY(dialog);
    QCOMPARE(DialogKeys::of(dialog)->primary()->objectName(), primary);
    // A QPushButton inside a QDialog is auto-default by default and becomes the default while
    // focused. Turning that off on every button leaves the primary as the only button Enter
    // presses.
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        QCOMPARE(button->isDefault(), button->objectName() == primary);
        QVERIFY2(!button->autoDefault(), qPrintable(button->objectName()));
    }
}

void TestDialogKeys::primaryButtonsShareOneLook_data()
{
    // Uses the same rows as the default-button test.
    primaryIsTheOnlyDefault_data();
}

void TestDialogKeys::primaryButtonsShareOneLook()
{
    QFETCH(QString, kind);
    if (kind == QLatin1String("confirmDelete"))
        QSKIP("Enter keeps what is there: its default is \"Cancel\", and \"Delete\" is red");
    QDialog* dialog = openDialog(kind);
    QVERIFY(dialog);
    QPushButton* primary = DialogKeys::of(dialog)->primary();
    QTRY_VERIFY(primary->isVisible()); // after what the dialog loads
    // Dark blue (grey while it cannot be pressed), whatever the dialog.
    const QImage shot = primary->grab().toImage();
    // Samples the point (6, 8) in logical pixels, scaled to the grab's device pixels: at a ratio
    // of 2 it reads (12, 16). The point is inside the button's fill and away from its label.
    const QColor fill = shot.pixelColor(QPoint(6, 8) * primary->devicePixelRatioF());
    QCOMPARE(fill, primary->isEnabled() ? Palette::kDarkBlue : Palette::kDisabled);
}

void TestDialogKeys::dialogStaysInsideTheWindow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("windowSize");
    // Eight kinds in two window sizes each, making 16 rows.
    for (const char* kind : {"addCampaign", "superAdminAddCampaign", "editCampaign", "clientSendEmail",
                             "deviceSendSms", "clientSendSms", "campaignSendSms", "composeEmail"})
        for (const QSize size : {QSize(480, 560), QSize(800, 600)})
            QTest::addRow("%s in %dx%d", kind, size.width(), size.height())
                << QString::fromLatin1(kind) << size;
}

void TestDialogKeys::dialogStaysInsideTheWindow()
{
    QFETCH(QString, kind);
    QFETCH(QSize, windowSize);
    // Resized before the dialog opens, so the dialog is fitted to the new size from the start.
    m_host->resize(windowSize);
    QDialog* dialog = openDialog(kind);
    QVERIFY(dialog);
    QPushButton* primary = DialogKeys::of(dialog)->primary();
    QTRY_VERIFY(primary->isVisible()); // after what the dialog loads
    QTest::qWait(50);                  // let every queued fit run

    // The host's geometry shrunk by kMargin on each side. The dialog's frame must lie within it.
    const QRect area = m_host->geometry().adjusted(DialogFit::kMargin, DialogFit::kMargin,
                                                   -DialogFit::kMargin, -DialogFit::kMargin);
    const QRect placed = dialog->frameGeometry();
    QVERIFY2(area.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
                                                   .arg(placed.x())
                                                   .arg(placed.y())
                                                   .arg(placed.width())
                                                   .arg(placed.height())
                                                   .arg(area.x())
                                                   .arg(area.y())
                                                   .arg(area.width())
                                                   .arg(area.height())));
    const QRect button(primary->mapTo(dialog, QPoint(0, 0)), primary->size());
    // The primary button must lie within the dialog's rect.
    QVERIFY(dialog->rect().contains(button));
    // A non-empty visible region means the button is not clipped away, for instance by a scroll
    // area.
    QVERIFY(!primary->visibleRegion().isEmpty());
    saveSnapshot(dialog,
                 QStringLiteral("%1_in_%2x%3").arg(kind).arg(windowSize.width()).arg(windowSize.height()));
}

void TestDialogKeys::fieldLabelsShareOneLook_data()
{
    QTest::addColumn<QString>("kind");
    // The label texts are exact, including the asterisk of required fields.
    QTest::addColumn<QStringList>("labels"); // the texts of the labels over the dialog's fields
    QTest::newRow("add campaign") << "addCampaign" << QStringList{"Campaign Name"};
    QTest::newRow("admin add campaign") << "superAdminAddCampaign" << QStringList{"Campaign Name"};
    QTest::newRow("edit campaign") << "editCampaign" << QStringList{"Campaign Name", "Search clients"};
    QTest::newRow("register device") << "registerDevice" << QStringList{"Device Name"};
    QTest::newRow("device send SMS") << "deviceSendSms"
                                     << QStringList{"Add Recipients", "Template", "Message"};
    QTest::newRow("client send SMS") << "clientSendSms"
                                     << QStringList{"Recipient", "Select Device", "Template", "Message"};
    QTest::newRow("campaign send SMS") << "campaignSendSms" << QStringList{"Template", "Message"};
    const QStringList clientFields{"Name *", "Mobile *", "Email", "City", "Date of Birth"};
    QTest::newRow("add client") << "addClient" << clientFields;
    QTest::newRow("edit client") << "editClient" << clientFields;
    QTest::newRow("client send e-mail") << "clientSendEmail" << QStringList{"Template", "Subject", "Message"};
    QTest::newRow("create short URL") << "createShortUrl" << QStringList{"Original URL", "Title (optional)"};
    QTest::newRow("AWS configuration") << "awsConfig" << QStringList{"Tenant Name", "Configuration Set Name"};
}

void TestDialogKeys::fieldLabelsShareOneLook()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, labels);
    QDialog* dialog = openDialog(kind);
    QVERIFY(dialog);
    const QList<QLabel*> all = dialog->findChildren<QLabel*>();
    for (const QString& text : labels) {
        // Finds the first label whose text matches exactly.
        const auto found = std::find_if(all.begin(), all.end(), [&](QLabel* l) { return l->text() == text; });
        QVERIFY2(found != all.end(), qPrintable(text));
        QLabel* label = *found;
        // Polishing applies the style sheet, so the font and palette read below are the styled
        // ones.
        label->ensurePolished();
        // 13 px, semi-bold, body text colour: the same in every dialog.
        QCOMPARE(label->font().pixelSize(), 13);
        QCOMPARE(label->font().weight(), QFont::DemiBold);
        QCOMPARE(label->palette().color(label->foregroundRole()), Palette::kBodyText);
        // Like the delete question, labels are shown as plain text.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
}

void TestDialogKeys::editCampaignSearchHasAVisibleLabel()
{
    auto* dialog = openDialog(QStringLiteral("editCampaign"));
    auto* search = dialog->findChild<QLineEdit*>(QStringLiteral("searchField"));
    QTRY_VERIFY(search->isVisible());
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("searchLabel"));
    QVERIFY(label && label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Search clients"));
    // The buddy links the label to the search field for keyboard and accessibility.
    QCOMPARE(label->buddy(), search);
    // Both geometries are read in their parents' coordinates, and the check requires the label to
    // end at or above the field's top.
    QVERIFY(label->geometry().bottom() <= search->geometry().top());
    QCOMPARE(search->accessibleName(), QStringLiteral("Search clients"));
    // Still named once the user types and the placeholder is gone.
    QTest::keyClicks(search, QStringLiteral("Bar"));
    QCOMPARE(search->accessibleName(), QStringLiteral("Search clients"));
    saveSnapshot(dialog, QStringLiteral("edit_campaign_dialog_search_label"));
}

void TestDialogKeys::focusOnOpenIsTheFirstField_data()
{
    QTest::addColumn<QString>("kind");
    // Each row names the control that must hold the focus once the dialog has opened.
    QTest::addColumn<QString>("first"); // the control that has the focus once the dialog is open
    for (const auto& [kind, first] : std::initializer_list<std::pair<const char*, const char*>>{
             {"addCampaign", "campaignNameField"},
             {"superAdminAddCampaign", "campaignNameField"},
             {"editCampaign", "campaignNameField"},
             {"addClient", "nameField"},
             {"editClient", "nameField"},
             {"saveSegment", "nameField"},
             {"campaignFromClients", "campaignNameField"},
             {"datePicker", "dobYearField"},
             {"registerDevice", "deviceNameField"},
             {"deviceSendSms", "recipientSearchField"},
             {"clientSendEmail", "subjectField"},
             {"createShortUrl", "originalUrlField"},
             {"deleteAccount", "deletePasswordField"},
             {"awsConfig", "tenantField"},
             {"editPlan", "priceField"},
             {"upgrade", "durationRow0"},
             {"apiKey", "apiKeyText"},
             {"composeEmail", "toEmailField"},
             {"exportOptions", "scope0"},
         })
        QTest::newRow(kind) << QString::fromLatin1(kind) << QString::fromLatin1(first);
}

void TestDialogKeys::focusOnOpenIsTheFirstField()
{
    QFETCH(QString, kind);
    QFETCH(QString, first);
    QDialog* dialog = openDialog(kind);
    QVERIFY(dialog);
    auto* expected = dialog->findChild<QWidget*>(first);
    QVERIFY2(expected, qPrintable(first));
    QTRY_VERIFY(expected->isVisible()); // a form shown once its lists are read
    // QTRY, because the dialog may move the focus after open() returns.
    QTRY_COMPARE(QApplication::focusWidget(), expected);
    saveSnapshot(dialog, QStringLiteral("focus_on_open_") + kind);

    // The first key typed goes into that field and never presses the title bar's close button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::qWait(50);
    QCOMPARE(g_result, kOpen);
    QVERIFY(dialog->isVisible());

    // The close button is still reached from the keyboard, as the last stop.
    if (auto* close = dialog->findChild<QWidget*>(QStringLiteral("dialogCloseButton"))) {
        // Walks the focus chain once, from the dialog back round to it, keeping the last widget
        // Tab could stop on: visible within the dialog, enabled and taking Tab focus. That last
        // stop must be the close button.
        QWidget* last = dialog;
        for (QWidget* w = dialog->nextInFocusChain(); w != dialog; w = w->nextInFocusChain())
            if (w->isVisibleTo(dialog) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                last = w;
        QCOMPARE(last, close);
    }
}

void TestDialogKeys::closingAfterAChangeAsks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("change"); // a letter typed into the first text field
    QTest::addColumn<QString>("way"); // cancel (the Cancel button, or the title bar's close), escape, window
    QTest::addColumn<QString>("answer"); // the button pressed in the question: keep or discard
    // Ten kinds, three ways of closing each, and per way one unchanged row plus a keep row and a
    // discard row, making 90 rows.
    const char* kinds[] = {"addCampaign",     "superAdminAddCampaign", "editCampaign",  "addClient",
                           "editClient",      "clientSendEmail",       "deviceSendSms", "clientSendSms",
                           "campaignSendSms", "composeEmail"};
    for (const char* kind : kinds) {
        for (const char* way : {"cancel", "escape", "window"}) {
            QTest::addRow("%s/unchanged/%s", kind, way)
                << QString::fromLatin1(kind) << false << QString::fromLatin1(way) << QString();
            for (const char* answer : {"keep", "discard"})
                QTest::addRow("%s/changed/%s/%s", kind, way, answer)
                    << QString::fromLatin1(kind) << true << QString::fromLatin1(way)
                    << QString::fromLatin1(answer);
        }
    }
}

void TestDialogKeys::closingAfterAChangeAsks()
{
    QFETCH(QString, kind);
    QFETCH(bool, change);
    QFETCH(QString, way);
    QFETCH(QString, answer);

    QDialog* dialog = openDialog(kind);
    QVERIFY(dialog);
    QVERIFY(DiscardChangesGuard::of(dialog));
    if (auto* campaigns = qobject_cast<CampaignMembersDialog*>(dialog))
        QTRY_VERIFY(!campaigns->isLoading());
    // Returns the first editable, visible and enabled line edit or plain text edit, in
    // findChildren order, or null.
    const auto firstTextField = [dialog]() -> QWidget* {
        for (QWidget* w : dialog->findChildren<QWidget*>()) {
            auto* line = qobject_cast<QLineEdit*>(w);
            auto* text = qobject_cast<QPlainTextEdit*>(w);
            if (((line && !line->isReadOnly()) || (text && !text->isReadOnly())) && w->isVisible() &&
                w->isEnabled())
                return w;
        }
        return nullptr;
    };
    QWidget* field = nullptr;
    // QTRY, because some forms only appear after their lists are read.
    QTRY_VERIFY((field = firstTextField()) != nullptr);
    const auto textOf = [field] {
        if (auto* line = qobject_cast<QLineEdit*>(field))
            return line->text();
        return qobject_cast<QPlainTextEdit*>(field)->toPlainText();
    };
    field->setFocus();
    if (change)
        QTest::keyClicks(field, QStringLiteral("Zq"));
    // The field's text after typing, compared at the end to show that keep editing loses nothing.
    const QString typed = textOf();

    // The question is answered from inside its own event loop.
    QString title, text, defaultName, escapeName;
    QStringList names;
    bool asked = false;
    // The question runs its own modal loop, which blocks the click, key or close below until it is
    // answered. This 20 ms timer runs inside that loop, finds the box and answers it.
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Other modal widgets are ignored, so only the discard question is answered.
        if (!box || box->objectName() != QLatin1String("discardChangesBox"))
            return;
        asked = true;
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton* button : box->buttons())
            names << button->accessibleName();
        defaultName = box->defaultButton() ? box->defaultButton()->text() : QString();
        escapeName = box->escapeButton() ? box->escapeButton()->text() : QString();
        // Presses Keep editing or Discard by objectName, as the row's answer says.
        box->findChild<QPushButton*>(answer == QLatin1String("keep") ? QStringLiteral("keepEditingButton")
                                                                     : QStringLiteral("discardButton"))
            ->click();
        // Stops after one answer, so a later box is never answered by this row.
        poll.stop();
    });
    poll.start();

    if (way == QLatin1String("cancel")) {
        auto* cancel = dialog->findChild<QAbstractButton*>(QStringLiteral("cancelButton"));
        // Dialogs without a visible Cancel are closed through the title bar's close button
        // instead.
        if (!cancel || !cancel->isVisible())
            cancel = dialog->findChild<QAbstractButton*>(QStringLiteral("dialogCloseButton"));
        QVERIFY(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
    } else if (way == QLatin1String("escape")) {
        QTest::keyClick(field, Qt::Key_Escape);
    } else {
        dialog->close();
    }
    QTest::qWait(20);
    // Stopped here too, so an unchanged row's timer does not outlive the test.
    poll.stop();

    // The question is asked only when something was typed.
    QCOMPARE(asked, change);
    // Unchanged dialogs close without asking, and Discard closes them too. Both end rejected.
    if (!change || answer == QLatin1String("discard")) {
        QTRY_COMPARE(g_result, int(QDialog::Rejected));
        QVERIFY(!dialog->isVisible());
        return;
    }
    QCOMPARE(title, QStringLiteral("Discard changes?"));
    QCOMPARE(text, QStringLiteral("Discard changes?"));
    QVERIFY(names.contains(QStringLiteral("Discard")));
    QVERIFY(names.contains(QStringLiteral("Keep editing")));
    // Enter and Escape in the question both keep the edits: Keep editing is its default and its
    // escape button.
    QCOMPARE(defaultName, QStringLiteral("Keep editing"));
    QCOMPARE(escapeName, QStringLiteral("Keep editing"));
    QCOMPARE(g_result, kOpen);
    QVERIFY(dialog->isVisible());
    // After keep editing, the dialog stays open with the typed text intact.
    QCOMPARE(textOf(), typed);
}

QTEST_MAIN(TestDialogKeys)
#include "tst_dialog_keys.moc"
