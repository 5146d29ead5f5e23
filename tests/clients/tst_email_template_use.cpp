// "Use template" in the three e-mail forms (one client, a campaign, one customer) over a real local server:
// only e-mail templates are offered, the subject comes from the template's subject (its name when it has
// none), the text from its plain-text message (its HTML body as text when the message is empty), and the
// placeholders are filled as the SMS template selector fills them.
#include "blocs/campaigns/campaign_email_sender.h"
#include "blocs/clients/client_email_sender.h"
#include "blocs/customers/customer_email_sender.h"
#include "clients/clients_fixture.h"
#include "models/campaign.h"
#include "models/user.h"
#include "repositories/user_repository.h"
#include "support/accessibility_audit.h"
#include "support/test_http_server.h"
#include "views/campaigns/send_campaign_email_dialog.h"
#include "views/clients/send_email_dialog.h"
#include "views/customers/send_email_dialog.h"
#include "widgets/discard_changes_guard.h"
#include "widgets/email_template_picker.h"

#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {
// The reply holds five templates of mixed types. Only ids 1, 3 and 5 are e-mail templates, and
// they must be offered after "Custom" in this order. Id 3 has an empty message and no subject, so
// its HTML body supplies the text and its name supplies the subject. Id 5 has a whitespace-only
// subject, which also falls back to the name.
QByteArray templatesJson()
{
    return R"([
 {"id":1,"user_id":1,"type":"Email","name":"Welcome","message":"Hi {{client_name}}, from {{business_name}}",
  "subject":"Welcome {{client_name}}","html_body":"<p>Hi</p>"},
 {"id":2,"user_id":1,"type":"SMS","name":"Reminder","message":"See you {{client_name}}"},
 {"id":3,"user_id":1,"type":"Email","name":"Spring sale","message":"",
  "html_body":"<h1>Sale</h1>\n<p>For <b>{{client_name}}</b> &amp; friends</p>"},
 {"id":4,"user_id":1,"type":"WhatsApp","name":"Chat","message":"*Hi*"},
 {"id":5,"user_id":1,"type":"Email","name":"Blank subject","subject":"  ","message":"Plain {{code}}"}
])";
}

// Chooses which of the three compose dialogs openDialog builds, so one data-driven test can cover
// all of them.
enum class Kind
{
    Client,
    Campaign,
    Customer
};
} // namespace

Q_DECLARE_METATYPE(Kind)

class TestEmailTemplateUse : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void useTemplateFillsSubjectAndText_data();
    void useTemplateFillsSubjectAndText();
    void offersOnlyEmailTemplates_data();
    void offersOnlyEmailTemplates();

private:
    EmailComposeDialog* openDialog(Kind kind);
    void choose(EmailTemplatePicker* picker, const QString& name);
    static void addKinds();

    // Created fresh in init for each test function and dropped in cleanup.
    std::unique_ptr<TestHttpServer> m_server;
    ClientsFixture m_fixture;
    // Built in init over the fixture's service once the fixture has started. Only the customer
    // sender uses it.
    std::unique_ptr<UserRepository> m_users;
};

// The server answers the templates endpoint, and the fixture is started against it. The saved
// user's name, "Bella Salon", is what fills {{business_name}}.
void TestEmailTemplateUse::init()
{
    m_server = std::make_unique<TestHttpServer>();
    m_server->reply(QStringLiteral("/api/templates"), 200, templatesJson());
    m_fixture.start(m_server->hostAndPort(), QStringLiteral("token-1"));
    const QJsonObject user{{"id", 1},
                           {"name", "Bella Salon"},
                           {"email", "bella@salon.test"},
                           {"user_type", "user"},
                           {"created_at", "2026-03-05T14:07:09Z"},
                           {"updated_at", "2026-03-06T08:00:00Z"}};
    // The save must finish before any dialog opens, because the business name in the expected
    // texts comes from this user.
    QVERIFY(awaitTask(m_fixture.local->saveUser(User::fromJson(user))));
    m_users = std::make_unique<UserRepository>(*m_fixture.service);
    m_fixture.root->show();
}

void TestEmailTemplateUse::cleanup()
{
    // The fixture is stopped before the repository and server are released, reversing the order
    // init created them in.
    m_fixture.stop();
    m_users.reset();
    m_server.reset();
}

// Shared data column with one row per dialog kind.
void TestEmailTemplateUse::addKinds()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("client") << Kind::Client;
    QTest::newRow("campaign") << Kind::Campaign;
    QTest::newRow("customer") << Kind::Customer;
}

// The dialog is parented to the fixture's root and deleted on close, so each test ends by closing
// it.
EmailComposeDialog* TestEmailTemplateUse::openDialog(Kind kind)
{
    EmailComposeDialog* dialog = nullptr;
    QWidget* root = m_fixture.root.get();
    switch (kind) {
    case Kind::Client:
        // The client's name contains markup so the expected texts can show it is inserted
        // verbatim.
        dialog = new SendEmailDialog(QStringLiteral("ana@example.com"), QStringLiteral("Ana <b>Silva</b>"),
                                     new ClientEmailSender(*m_fixture.clients, 42), root);
        break;
    case Kind::Campaign: {
        Campaign campaign;
        campaign.id = 9;
        campaign.name = QStringLiteral("Winter promo");
        campaign.userCount = 12;
        dialog =
            new SendCampaignEmailDialog(campaign, new CampaignEmailSender(*m_fixture.campaigns, 9), root);
        break;
    }
    case Kind::Customer:
        dialog = new customers::SendEmailDialog(QStringLiteral("bo@example.com"), QStringLiteral("Bo"),
                                                new CustomerEmailSender(*m_users, 5), root);
        break;
    }
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    // A dialog that never appears is only warned about; the assertions that follow then fail on
    // their own.
    if (!QTest::qWaitForWindowExposed(dialog))
        qWarning("the e-mail dialog was not exposed");
    return dialog;
}

// The templates arrive from the server asynchronously, so this waits up to ten seconds for the
// name to appear. setCurrentIndex does not emit activated, so the signal is sent by hand, as a
// user's choice would send it.
void TestEmailTemplateUse::choose(EmailTemplatePicker* picker, const QString& name)
{
    QComboBox* combo = picker->comboBox();
    QTRY_VERIFY_WITH_TIMEOUT(combo->findText(name) >= 0, 10000);
    const int index = combo->findText(name);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// "fields" lists the accessible names of the placeholder inputs, in order. In the campaign form
// the client name is filled with "customer", and the business name always comes from the saved
// user.
void TestEmailTemplateUse::useTemplateFillsSubjectAndText_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("text");
    const QStringList both{"CLIENT NAME", "BUSINESS NAME"};
    const QStringList one{"CLIENT NAME"};
    QTest::newRow("client: subject and message")
        << Kind::Client << "Welcome" << both << "Welcome Ana <b>Silva</b>"
        << "Hi Ana <b>Silva</b>, from Bella Salon";
    QTest::newRow("campaign: subject and message")
        << Kind::Campaign << "Welcome" << both << "Welcome customer"
        << "Hi customer, from Bella Salon";
    QTest::newRow("customer: subject and message") << Kind::Customer << "Welcome" << both << "Welcome Bo"
                                                   << "Hi Bo, from Bella Salon";
    // The HTML-only template's tags are dropped and its lines joined by a space, while "&amp;"
    // stays as written in the expected text.
    QTest::newRow("client: no subject, HTML only") << Kind::Client << "Spring sale" << one << "Spring sale"
                                                   << "Sale For Ana <b>Silva</b> &amp; friends";
    QTest::newRow("campaign: no subject, HTML only")
        << Kind::Campaign << "Spring sale" << one << "Spring sale"
        << "Sale For customer &amp; friends";
    // The whitespace-only subject falls back to the name "Blank subject". The {{code}} placeholder
    // has no value, so it is filled as empty, which leaves "Plain ".
    QTest::newRow("customer: blank subject")
        << Kind::Customer << "Blank subject" << QStringList{"CODE"} << "Blank subject"
        << "Plain ";
}

void TestEmailTemplateUse::useTemplateFillsSubjectAndText()
{
    QFETCH(Kind, kind);
    QFETCH(QString, templateName);
    QFETCH(QStringList, fields);
    QFETCH(QString, subject);
    QFETCH(QString, text);
    EmailComposeDialog* dialog = openDialog(kind);
    EmailTemplatePicker* picker = dialog->templatePicker();
    QVERIFY(picker && picker->isVisible());
    // What was typed before stays until the template is used.
    dialog->subjectField()->setText(QStringLiteral("typed"));
    choose(picker, templateName);
    QCOMPARE(dialog->subjectField()->text(), QStringLiteral("typed"));
    QStringList labels;
    for (const QString& name : picker->placeholderNames())
        labels << picker->placeholderField(name)->accessibleName();
    QCOMPARE(labels, fields);
    QVERIFY(picker->useButton()->isEnabled());
    // A missing field's message goes once the template fills it.
    dialog->messageField()->clear();
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    QVERIFY(dialog->messageErrorLabel()->isVisible());
    QTest::mouseClick(picker->useButton(), Qt::LeftButton);
    QCOMPARE(dialog->subjectField()->text(), subject);
    QCOMPARE(dialog->messageField()->toPlainText(), text);
    QVERIFY(!dialog->messageErrorLabel()->isVisible());
    // A field changed by the user counts at the next use.
    QLineEdit* first = picker->placeholderField(picker->placeholderNames().constFirst());
    first->setText(QStringLiteral("X"));
    QTest::mouseClick(picker->useButton(), Qt::LeftButton);
    QVERIFY2(dialog->subjectField()->text().contains(u'X') ||
                 dialog->messageField()->toPlainText().contains(u'X'),
             qPrintable(dialog->messageField()->toPlainText()));
    QCOMPARE(controlsWithoutAccessibleName(dialog), QStringList());
    // Snapshots are saved only when the environment variable is set. Spaces and colons in the data
    // tag become underscores, so "client: subject and message" becomes
    // "client__subject_and_message".
    if (!qEnvironmentVariableIsEmpty("TAVRI_SNAPSHOT_DIR"))
        dialog->grab().save(qEnvironmentVariable("TAVRI_SNAPSHOT_DIR") +
                            QStringLiteral("/email_template_%1.png")
                                .arg(QTest::currentDataTag())
                                .replace(u' ', u'_')
                                .replace(u':', u'_'));
    // Done with the dialog: what was typed here is not meant to be kept.
    if (DiscardChangesGuard* guard = DiscardChangesGuard::of(dialog))
        guard->markClean();
    dialog->close();
}

void TestEmailTemplateUse::offersOnlyEmailTemplates_data()
{
    addKinds();
}

void TestEmailTemplateUse::offersOnlyEmailTemplates()
{
    QFETCH(Kind, kind);
    EmailComposeDialog* dialog = openDialog(kind);
    QComboBox* combo = dialog->templatePicker()->comboBox();
    // Four entries are expected: "Custom" plus the three e-mail templates. The SMS and WhatsApp
    // ones are filtered out.
    QTRY_COMPARE_WITH_TIMEOUT(combo->count(), 4, 10000);
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i)
        offered << combo->itemText(i);
    QCOMPARE(offered, QStringList({"Custom", "Welcome", "Spring sale", "Blank subject"}));
    // "Custom" has nothing to use; the form opens on the subject.
    QVERIFY(!dialog->templatePicker()->useButton()->isEnabled());
    QVERIFY(dialog->subjectField()->hasFocus());
    // Going back to "Custom" after a real template must clear the placeholders and disable Use
    // again.
    choose(dialog->templatePicker(), QStringLiteral("Welcome"));
    choose(dialog->templatePicker(), QStringLiteral("Custom"));
    QVERIFY(!dialog->templatePicker()->useButton()->isEnabled());
    QCOMPARE(dialog->templatePicker()->placeholderNames(), QStringList());
    // Done with the dialog: what was typed here is not meant to be kept.
    if (DiscardChangesGuard* guard = DiscardChangesGuard::of(dialog))
        guard->markClean();
    dialog->close();
}

QTEST_MAIN(TestEmailTemplateUse)
#include "tst_email_template_use.moc"
