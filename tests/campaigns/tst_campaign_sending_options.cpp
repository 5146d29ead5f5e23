// "Sending options" in the campaign SMS form, against the local service: closed, "Send to All" is the one
// request it always was (every member the same text, no sending job); open with "Personalise for each
// recipient" and "Pace sending", it starts a sending job over the campaign's members in which each member
// gets a text filled from their own client record.
#include "blocs/campaigns/campaign_sms_cubit.h"
#include "blocs/send_jobs/send_jobs.h"
#include "clients/clients_fixture.h"
#include "repositories/gateway_repository.h"
#include "support/accessibility_audit.h"
#include "support/pending_requests.h"
#include "views/campaigns/send_campaign_sms_dialog.h"
#include "widgets/loading_button.h"
#include "widgets/sending_options.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Runs the campaign SMS form against a simulated service process. Each test gets a fresh account,
// device, campaign and send-job journal, built in init and torn down in cleanup.
class TstCampaignSendingOptions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void closedSectionSendsOneTextToAll();
    void personalisedPacedJobGivesEachMemberTheirText();

private:
    SendCampaignSmsDialog* openDialog();
    QStringList deviceLogTexts() const;
    QCheckBox* option(const QString& text) const;

    // The simulated service; cleanup resets it only after the fixture has stopped.
    std::unique_ptr<SimProcess> m_sim;
    SimProcess::Account m_account;
    ClientsFixture m_fixture;
    std::unique_ptr<SendJobs> m_jobs;
    // Holds the journal file of the send jobs; the directory goes when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // Id of the device registered in init; deviceLogTexts reads that device's message log.
    qint64 m_device = 0;
    Campaign m_campaign;
    // A QPointer becomes null if the dialog is destroyed when it closes, so the delete in cleanup
    // then does nothing.
    QPointer<SendCampaignSmsDialog> m_dialog;
};

void TstCampaignSendingOptions::init()
{
    // A new simulated service per test; if it does not start, QVERIFY2 prints its output.
    m_sim = std::make_unique<SimProcess>();
    QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    m_account = m_sim->createAccount(SimProcess::Premium);
    m_fixture.start(m_sim->host(), m_account.token);
    // Reads the new device's id from data.device.id of the response; toInteger gives 0 if any step
    // of that path is missing.
    m_device =
        m_sim->request("POST", "v1/gateway/devices/register", QJsonObject{{"name", "Pixel"}}, m_account.token)
            .data()
            .toObject()
            .value("device")
            .toObject()
            .value("id")
            .toInteger();
    // Three members, one without a city; a client outside the campaign gets nothing.
    QJsonArray ids;
    // Each row is name, mobile and city. Bob's empty city means no "city" key is sent for him,
    // which later makes {{city}} a missing value.
    const QList<QStringList> clients{{"Ann", "+61400000001", "Perth"},
                                     {"Bob", "+61400000002", ""},
                                     {"Cy", "+61400000003", "Hobart"},
                                     {"Outsider", "+61400000009", "Darwin"}};
    for (const QStringList& c : clients) {
        QJsonObject body{{"name", c.at(0)}, {"mobile", c.at(1)}};
        if (!c.at(2).isEmpty())
            body.insert("city", c.at(2));
        const qint64 id = m_sim->request("POST", "clients", body, m_account.token)
                              .data()
                              .toObject()
                              .value("id")
                              .toInteger();
        // Only the first three ids join the campaign. Outsider exists as a client, and the device
        // log checks confirm no text reaches it.
        if (c.at(0) != QLatin1String("Outsider"))
            ids.append(id);
    }
    // Guards against a failed client creation leaving the campaign short.
    QCOMPARE(ids.size(), 3);
    const QJsonObject campaign =
        m_sim
            ->request("POST", "campaigns", QJsonObject{{"name", "Spring sale"}, {"client_ids", ids}},
                      m_account.token)
            .data()
            .toObject();
    // The campaign's id and name come from the service's reply, and the dialog is later opened on
    // this Campaign value.
    m_campaign.id = campaign.value("id").toInteger();
    m_campaign.name = campaign.value("name").toString();
    QVERIFY(m_campaign.id > 0);

    // The send jobs use the fixture's service and local store. Their journal file is named after
    // the campaign id, e.g. "journal-12.sqlite" for campaign 12.
    m_jobs = std::make_unique<SendJobs>(*m_fixture.service, *m_fixture.local);
    m_jobs->openJournal(m_dir.filePath(QStringLiteral("journal-%1.sqlite").arg(m_campaign.id)));
    // Providing the jobs through the root's ProvidedObjects is what lets the form offer "Sending
    // options".
    m_fixture.root->findChild<ProvidedObjects*>()->provide(*m_jobs);
    m_fixture.root->show();
}

void TstCampaignSendingOptions::cleanup()
{
    // The dialog goes first, then pending requests are ended, then the jobs, the fixture and the
    // simulator. Each object is destroyed before the ones it was built on.
    delete m_dialog;
    endPendingRequests();
    m_jobs.reset();
    m_fixture.stop();
    m_sim.reset();
}

// The cubit gets a gateway repository, the fixture's campaigns and the campaign id, and the dialog
// takes it. The dialog's parent is the fixture's root window.
SendCampaignSmsDialog* TstCampaignSendingOptions::openDialog()
{
    auto* cubit =
        new CampaignSmsCubit(GatewayRepository(*m_fixture.service), *m_fixture.campaigns, m_campaign.id);
    m_dialog = new SendCampaignSmsDialog(m_campaign, cubit, m_fixture.root.get());
    m_dialog->open();
    // Waits up to 10 s for loading to finish. On timeout it only warns, so the checks that follow
    // report the actual failure.
    if (!QTest::qWaitFor([this] { return !m_dialog->isLoading(); }, 10000))
        qWarning("the campaign SMS form did not finish loading");
    return m_dialog;
}

// Fetches page 1 (up to 50 entries) of the device's message log and formats each as "address
// body", e.g. "+61400000002 Hi Bob in your town".
QStringList TstCampaignSendingOptions::deviceLogTexts() const
{
    QStringList texts;
    for (const QJsonValue& m :
         m_sim
             ->request("GET",
                       QStringLiteral("v1/gateway/devices/%1/messages?page=1&per_page=50").arg(m_device), {},
                       m_account.token)
             .object()
             .value("data")
             .toArray())
        texts.append(m.toObject().value("address").toString() + QStringLiteral(" ") +
                     m.toObject().value("body").toString());
    // Sorting makes the comparison independent of the order in which the texts were sent.
    texts.sort();
    return texts;
}

// Looks up a checkbox inside the sending options by its visible text; it returns null if there is
// none, and the callers check for that.
QCheckBox* TstCampaignSendingOptions::option(const QString& text) const
{
    for (QCheckBox* box : m_dialog->sendingOptions()->findChildren<QCheckBox*>())
        if (box->text() == text)
            return box;
    return nullptr;
}

void TstCampaignSendingOptions::closedSectionSendsOneTextToAll()
{
    SendCampaignSmsDialog* dialog = openDialog();
    // Three members are counted; Outsider is not part of the campaign.
    QCOMPARE(dialog->recipientsField()->text(), QStringLiteral("3 clients"));
    QVERIFY(dialog->sendingOptions());
    // Left closed, the options do not make a job, so Send takes the single-request path.
    QVERIFY(!dialog->sendingOptions()->makesJob());
    QTest::keyClicks(dialog->messageField(), "Hi {{client_name}}");
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    // The dialog may be destroyed on closing. The check therefore accepts either a null pointer or
    // a hidden dialog, and the next line counts a destroyed dialog as accepted.
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog || !m_dialog->isVisible(), 10000);
    QCOMPARE(m_dialog ? m_dialog->result() : int(QDialog::Accepted), int(QDialog::Accepted));
    // No send job was started.
    QVERIFY(!m_jobs->current());
    // One text for all, as typed: the placeholder is not filled per member.
    QCOMPARE(deviceLogTexts(),
             (QStringList{"+61400000001 Hi {{client_name}}", "+61400000002 Hi {{client_name}}",
                          "+61400000003 Hi {{client_name}}"}));
}

void TstCampaignSendingOptions::personalisedPacedJobGivesEachMemberTheirText()
{
    SendCampaignSmsDialog* dialog = openDialog();
    SendingOptions* options = dialog->sendingOptions();
    QVERIFY(options);
    // The first QToolButton under the options is the section toggle. Clicking it opens the section
    // so its checkboxes become visible.
    auto* toggle = options->findChild<QToolButton*>();
    QCOMPARE(toggle->text(), QStringLiteral("Sending options"));
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCheckBox* personalise = option(QStringLiteral("Personalise for each recipient"));
    QVERIFY(personalise && personalise->isVisible());
    personalise->setFocus();
    // Toggles the option from the keyboard rather than by a mouse click.
    QTest::keyClick(personalise, Qt::Key_Space);
    // Types the fallback into the field with that accessible name; it stands in for a value a
    // member lacks, such as Bob's city.
    for (QLineEdit* edit : options->findChildren<QLineEdit*>())
        if (edit->accessibleName() == QLatin1String("Text for a missing value"))
            QTest::keyClicks(edit, "your town");
    QCheckBox* pace = option(QStringLiteral("Pace sending"));
    QVERIFY(pace);
    pace->click();
    // Sets the batch size to 1 and every other spin box in the options to 0.
    for (QSpinBox* box : options->findChildren<QSpinBox*>())
        box->setValue(box->accessibleName() == QLatin1String("Batch size") ? 1 : 0);
    QVERIFY(options->makesJob());
    // Every control in the opened form must carry an accessible name.
    QCOMPARE(controlsWithoutAccessibleName(dialog), QStringList());

    QTest::keyClicks(dialog->messageField(), "Hi {{client_name}} in {{city}}");
    // The preview is found by object name. It must show Ann filled from her record, Bob's city
    // taken from the fallback, and a count of one recipient missing a value.
    const QString preview = options->findChild<QLabel*>(QStringLiteral("sendingPreview"))->text();
    QVERIFY2(preview.contains(QStringLiteral("+61400000001: Hi Ann in Perth")) &&
                 preview.contains(QStringLiteral("Hi Bob in your town")) &&
                 preview.contains(QStringLiteral("1 recipient(s) missing a value")),
             qPrintable(preview));
    saveSnapshot(dialog, QStringLiteral("campaign_sms_sending_options"));

    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog || !m_dialog->isVisible(), 10000);
    QVERIFY(dialog->startedJob());
    QVERIFY(m_jobs->current());
    // Waits up to 20 s for the job to finish. Exactly the three members are sent to, not Outsider.
    QTRY_COMPARE_WITH_TIMEOUT(m_jobs->current()->status(), SendJobRunner::Status::Finished, 20000);
    QCOMPARE(m_jobs->current()->counts().sent, 3);
    // The job keeps the template with its placeholders; each member's text is filled in from their
    // own record.
    QCOMPARE(m_jobs->current()->text(), QStringLiteral("Hi {{client_name}} in {{city}}"));
    QCOMPARE(deviceLogTexts(),
             (QStringList{"+61400000001 Hi Ann in Perth", "+61400000002 Hi Bob in your town",
                          "+61400000003 Hi Cy in Hobart"}));
}

QTEST_MAIN(TstCampaignSendingOptions)
#include "tst_campaign_sending_options.moc"
