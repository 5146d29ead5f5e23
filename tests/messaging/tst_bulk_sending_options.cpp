// "Sending options" on the bulk tab and the gateway send dialog: closed, nothing changes (one request);
// open with "Personalise for each recipient" or "Pace sending", the send becomes a sending job (each client
// a text of its own), which the messaging screen's "Sending" panel shows.
#include "../gateway/signed_in_sim.h"
#include "blocs/gateway/gateway_cubit.h"
#include "blocs/messaging/messaging_cubit.h"
#include "blocs/send_jobs/send_jobs.h"
#include "support/accessibility_audit.h"
#include "views/gateway/device_card.h"
#include "views/gateway/devices_list.h"
#include "views/gateway/gateway_dashboard_screen.h"
#include "views/gateway/send_sms_dialog.h"
#include "views/messaging/bulk_client_panel.h"
#include "views/messaging/bulk_sms_tab.h"
#include "views/messaging/message_composer.h"
#include "views/messaging/messaging_content.h"
#include "views/messaging/messaging_screen.h"
#include "widgets/loading_button.h"
#include "widgets/recipient_picker.h"
#include "widgets/send_job_panel.h"
#include "widgets/sending_options.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class TstBulkSendingOptions : public QObject
{
    Q_OBJECT

private slots:
    // Before each test the local service and a 1000x1100 root window are started. If start()
    // fails, the test stops there with the given message.
    void init() { QVERIFY2(m_fx.start(QSize(1000, 1100)), "the local service did not start"); }
    // After each test the fixture is stopped and the jobs object is dropped, so the next test
    // builds its own SendJobs.
    void cleanup()
    {
        m_fx.stop();
        m_jobs.reset();
    }

    void personalisedJobFromTheBulkTab()
    {
        // The id returned here is later used to read what this device was asked to send.
        const qint64 device = m_fx.registerDevice("Pixel");
        m_fx.addClient("Alice", "+61400000001");
        m_fx.addClient("Bob", "+61400000002");
        // The jobs object runs on the session's service and local store. It keeps its journal in
        // the temporary folder and is provided to the root before the messaging screen is created.
        m_jobs = std::make_unique<SendJobs>(*m_fx.session->service, *m_fx.session->local);
        m_jobs->openJournal(m_dir.filePath(QStringLiteral("journal.sqlite")));
        m_fx.root->findChild<ProvidedObjects*>()->provide(*m_jobs);

        auto* screen = new MessagingScreen(m_fx.root.get());
        m_fx.root->layout()->addWidget(screen);
        m_fx.root->show();
        // This waits up to 10 s for the screen to pick a device, since sending needs one.
        QTRY_VERIFY_WITH_TIMEOUT(screen->cubit().state().selectedDeviceId.has_value(), 10000);
        screen->content()->showTab(MessagingContent::BulkSend);
        auto* bulk = qobject_cast<BulkSmsTab*>(screen->content()->currentTab());
        QVERIFY(bulk);
        // Clients must finish loading so that "Select All" covers both of them; the count check
        // below relies on that.
        QTRY_VERIFY_WITH_TIMEOUT(!bulk->clientsLoading(), 10000);
        QTest::mouseClick(bulk->searchField(), Qt::LeftButton);
        QCheckBox* all = bulk->clientPanel()->selectAllBox();
        QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(10, all->height() / 2));
        QCOMPARE(bulk->selection().count(), 2);
        // {{client_name}} is the placeholder that personalising fills per recipient, giving "Hi
        // Alice" and "Hi Bob".
        QTest::keyClicks(bulk->composer()->messageField(), "Hi {{client_name}}");

        auto* options = bulk->findChild<SendingOptions*>();
        QVERIFY(options);
        // With the options closed, no job is made and a send stays a single request.
        QVERIFY(!options->makesJob());
        auto* toggle = options->findChild<QToolButton*>();
        QCOMPARE(toggle->text(), QStringLiteral("Sending options"));
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCheckBox* personalise = nullptr;
        for (QCheckBox* box : options->findChildren<QCheckBox*>())
            if (box->text() == QLatin1String("Personalise for each recipient"))
                personalise = box;
        QVERIFY(personalise && personalise->isVisible());
        personalise->setFocus();
        // The box is ticked with the keyboard, by focus and then Space, rather than with the
        // mouse.
        QTest::keyClick(personalise, Qt::Key_Space);
        QVERIFY(options->makesJob());
        // Every control in the open options panel must carry an accessible name.
        QCOMPARE(controlsWithoutAccessibleName(options), QStringList());
        // This extra keystroke changes the message to "Hi {{client_name}} ", which is why the sent
        // bodies below end with a space. The preview is read after it.
        QTest::keyClick(bulk->composer()->messageField(), Qt::Key_Space);
        const QString preview = options->findChild<QLabel*>(QStringLiteral("sendingPreview"))->text();
        QVERIFY2(preview.contains(QStringLiteral("Hi Alice")) && preview.contains(QStringLiteral("Hi Bob")),
                 qPrintable(preview));

        bulk->send();
        // Sending with a job option makes a current job. The test then waits up to 20 s for it to
        // finish.
        QVERIFY(m_jobs->current());
        QTRY_COMPARE_WITH_TIMEOUT(m_jobs->current()->status(), SendJobRunner::Status::Finished, 20000);
        QStringList texts;
        // Each logged message is a JSON object whose "body" holds the text. Sorting removes any
        // dependence on send order.
        for (const QJsonValue& m : m_fx.deviceLog(device))
            texts.append(m.toObject().value("body").toString());
        texts.sort();
        QCOMPARE(texts, (QStringList{"Hi Alice ", "Hi Bob "}));
        // The messaging screen's "Sending" panel is shown once the job exists.
        QVERIFY(screen->findChild<SendJobPanel*>()->isVisible());
    }

    void pacedJobFromTheGatewayDialog()
    {
        const qint64 device = m_fx.registerDevice("Counter");
        m_jobs = std::make_unique<SendJobs>(*m_fx.session->service, *m_fx.session->local);
        m_jobs->openJournal(m_dir.filePath(QStringLiteral("gateway.sqlite")));
        m_fx.root->findChild<ProvidedObjects*>()->provide(*m_jobs);
        auto* screen = new GatewayDashboardScreen(m_fx.root.get());
        m_fx.root->layout()->addWidget(screen);
        m_fx.root->show();
        // The dashboard must reach its loaded state before the device cards exist.
        QTRY_VERIFY_WITH_TIMEOUT(std::holds_alternative<GatewayLoaded>(screen->cubit().state()), 10000);
        // value(0) gives null when there are no cards, and the next check catches that.
        DeviceCard* card = screen->devicesList()->cards().value(0);
        QVERIFY(card);
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("sendSmsButton")), Qt::LeftButton);
        auto* dialog = screen->findChild<gateway::SendSmsDialog*>();
        QVERIFY(dialog);
        // Each number is typed and confirmed with Return, giving the dialog three recipients.
        for (const char* number : {"0400-000-001", "0400-000-002", "0400-000-003"}) {
            QTest::keyClicks(dialog->picker()->searchField(), number);
            QTest::keyClick(dialog->picker()->searchField(), Qt::Key_Return);
        }
        QTest::keyClicks(dialog->messageField(), "Hello");
        auto* options = dialog->findChild<SendingOptions*>();
        QVERIFY(options);
        QTest::mouseClick(options->findChild<QToolButton*>(), Qt::LeftButton);
        for (QCheckBox* box : options->findChildren<QCheckBox*>())
            if (box->text() == QLatin1String("Pace sending"))
                box->click();
        // Batch size is set to 2 and every other spin box in the options to 0.
        for (QSpinBox* box : options->findChildren<QSpinBox*>()) {
            if (box->accessibleName() == QLatin1String("Batch size"))
                box->setValue(2);
            else
                box->setValue(0);
        }
        QVERIFY(options->makesJob());
        QCOMPARE(controlsWithoutAccessibleName(dialog), QStringList());
        // QPointer turns null if the dialog is deleted, so the wait passes whether sending closes
        // the dialog or only hides it.
        QPointer<gateway::SendSmsDialog> open(dialog);
        QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
        QTRY_VERIFY(!open || !open->isVisible());
        QVERIFY(m_jobs->current());
        QTRY_COMPARE_WITH_TIMEOUT(m_jobs->current()->status(), SendJobRunner::Status::Finished, 20000);
        // All three messages reach the device and are counted as sent, even with a batch size of
        // 2.
        QCOMPARE(m_fx.deviceLog(device).size(), 3);
        QCOMPARE(m_jobs->current()->counts().sent, 3);
    }

private:
    SignedInSim m_fx;
    // Both tests keep their journals in this folder under different file names. The folder is
    // deleted along with the test object.
    QTemporaryDir m_dir;
    std::unique_ptr<SendJobs> m_jobs;
};

// QTEST_MAIN creates a full GUI application, which the screens and dialogs need.
QTEST_MAIN(TstBulkSendingOptions)
#include "tst_bulk_sending_options.moc"
