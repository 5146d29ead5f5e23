// The customers screen against the local service with its demo data, signed in as the seeded
// administrator: the list and its heading, filter and sort, a status action through a card's button and its
// confirmation, the context menu, and the SMS, e-mail and e-mail sending configuration dialogs (the last one
// also when the service fails).
#include "blocs/customers/users_cubit.h"
#include "campaigns/signed_in_session.h"
#include "clients/clients_fixture.h"
#include "support/accessibility_audit.h"
#include "views/customers/aws_config_dialog.h"
#include "views/customers/customer_card_delegate.h"
#include "views/customers/customer_card_layout.h"
#include "views/customers/customer_list_model.h"
#include "views/customers/customer_list_view.h"
#include "views/customers/customer_status_dialog.h"
#include "views/customers/customers_content.h"
#include "views/customers/customers_header.h"
#include "views/customers/customers_screen.h"
#include "views/customers/customers_view.h"
#include "views/customers/send_email_dialog.h"
#include "widgets/field_combo_box.h"
#include "widgets/loading_button.h"
#include "widgets/message_bar.h"
#include "widgets/send_sms_dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {
// Sign-in details of the seeded administrator. They are used once, in initTestCase, to get the
// token that every test and every direct service request then shares.
const QString kAdminEmail = QStringLiteral("admin@tavri.test");
const QString kAdminPassword = QStringLiteral("admin1234");
} // namespace

// One demo-seeded service process serves the whole run, while init and cleanup give each test a
// fresh screen. Any change a test makes on the service stays there for the tests that follow, so
// tests either undo their changes or compare against the service's current record.
class TestCustomersScreen : public QObject
{
    Q_OBJECT

private slots:
    // Runs once: it starts the service and signs in. The fixture needs both the host and the
    // token, so this must complete before the first init.
    void initTestCase();
    // Runs before each test and returns only after the first load has reached the list page, so
    // every test starts with loaded customers.
    void init();
    // Runs after each test and stops the fixture, whose root holds the screen.
    void cleanup();
    void cleanupTestCase();

    void listShowsEveryCustomer();
    // Each row gives a status filter text, a sort text and the names expected in display order.
    void filterAndSortRedrawTheLoadedList_data();
    void filterAndSortRedrawTheLoadedList();
    void suspendThroughTheCardButton();
    void cancelledConfirmationChangesNothing();
    void contextMenuOffersTheCardActions();
    void contextMenuKeepsItsCustomerThroughAReload();
    void contextMenuOfACustomerNoLongerLoadedDoesNothing();
    void cardsTellEverythingTheyShow();
    void smsDialogGetsThePhoneNumber();
    void awsConfigChecksThenSaves();
    // Each row gives a service fault kind (empty means none), the tenant text to type and the
    // message the bar should show.
    void awsConfigFailureKeepsTheDialog_data();
    void awsConfigFailureKeepsTheDialog();
    void emailChecksThenSends();
    // The result column uses 1 for accepted, 0 for rejected and -1 for a dialog that must stay
    // open.
    void dialogKeys_data();
    void dialogKeys();
    void narrowCardsWrapTheirChips();
    void cardButtonsStayWholeAtAnyWidth_data();
    void cardButtonsStayWholeAtAnyWidth();

private:
    // Builds the screen as a child of the fixture root, puts it into the root's layout and shows
    // the window.
    CustomersScreen* openScreen();
    // Valid only between init and cleanup, while m_screen points at a live screen.
    CustomerListView* list() const { return m_screen->view()->content()->list(); }
    CustomersHeader* header() const { return m_screen->view()->content()->header(); }
    // Searches the model row by row and returns the first row whose name matches, or -1 if none
    // does; a reload can move a customer, so callers look the row up again afterwards.
    int rowOf(const QString& name) const;
    // Reads the customer straight from the service rather than the screen, so it reflects what was
    // really saved. If no name matches it returns an empty object, whose fields then read as false
    // or empty.
    QJsonObject serviceRecord(const QString& name) const;
    // Returns an empty string when no message bar is showing.
    QString message() const;
    // Looks through every descendant of the screen and returns the first one of that type, or
    // null. The QTRY checks use this to wait for a dialog to open or close.
    template <typename Dialog> Dialog* dialog() const { return m_screen->findChild<Dialog*>(); }

    // Owns the service process for the whole run; it is released only in cleanupTestCase.
    std::unique_ptr<SimProcess> m_sim;
    QString m_token;
    ClientsFixture m_fixture;
    // A non-owning pointer: the fixture root is the screen's parent, so cleanup only clears it and
    // never deletes it.
    CustomersScreen* m_screen = nullptr;
};

void TestCustomersScreen::initTestCase()
{
    m_sim = std::make_unique<SimProcess>(SimProcess::Seed::Demo);
    // If the service did not start, the failure message carries the process output.
    QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    m_token = SignedInSession::signIn(*m_sim, kAdminEmail, kAdminPassword).token;
    QVERIFY(!m_token.isEmpty());
}

void TestCustomersScreen::init()
{
    // The fixture is restarted for every test against the same service and token, so no screen
    // state carries from one test to the next.
    m_fixture.start(m_sim->host(), m_token);
    openScreen();
    // The content switches to the "list" page once the load has finished; waiting for that avoids
    // racing the first request.
    QTRY_COMPARE(m_screen->view()->content()->currentPage(), QStringLiteral("list"));
}

void TestCustomersScreen::cleanup()
{
    // Cleared before the fixture stops so that no later code can use the screen through this
    // member.
    m_screen = nullptr;
    m_fixture.stop();
}

void TestCustomersScreen::cleanupTestCase()
{
    // Releases the service process after the last test.
    m_sim.reset();
}

CustomersScreen* TestCustomersScreen::openScreen()
{
    m_screen = new CustomersScreen(m_fixture.root.get());
    m_fixture.root->layout()->addWidget(m_screen);
    m_fixture.root->show();
    // An unexposed window only logs a warning here; any test that needs the window exposed fails
    // later on its own checks.
    if (!QTest::qWaitForWindowExposed(m_fixture.root.get()))
        qWarning() << "window not exposed";
    return m_screen;
}

int TestCustomersScreen::rowOf(const QString& name) const
{
    const CustomerListModel* model = list()->customers();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->userAt(row).name == name)
            return row;
    return -1;
}

QJsonObject TestCustomersScreen::serviceRecord(const QString& name) const
{
    // Fetches the full user list on each call, which lets a QTRY loop poll the service until a
    // change shows up.
    const QJsonArray users =
        m_sim->request("GET", QStringLiteral("users"), {}, m_token).data()[u"users"].toArray();
    for (const QJsonValue& user : users)
        if (user[u"name"].toString() == name)
            return user.toObject();
    return {};
}

QString TestCustomersScreen::message() const
{
    MessageBar* bar = MessageBar::current(m_fixture.root.get());
    return bar ? bar->text() : QString();
}

void TestCustomersScreen::listShowsEveryCustomer()
{
    // The count comes from the service itself, so the check below shows that the model holds every
    // user the service returns and that the heading reports the same number.
    const int count =
        int(m_sim->request("GET", QStringLiteral("users"), {}, m_token).data()[u"users"].toArray().size());
    QVERIFY(count >= 6);
    QCOMPARE(list()->customers()->rowCount(), count);
    QCOMPARE(header()->totalLabel()->text(), QStringLiteral("Total Customers: %1").arg(count));
    // Newest first: the seeded customer who joined a day ago leads.
    QCOMPARE(list()->customers()->userAt(0).name, QStringLiteral("Bluegum Florist"));
    // The defaults are no status filter and newest-first sort.
    QCOMPARE(header()->statusBox()->currentText(), QStringLiteral("All Status"));
    QCOMPARE(header()->sortBox()->currentText(), QStringLiteral("Newest First"));
    saveSnapshot(m_fixture.root.get(), QStringLiteral("customers_screen"));
    // The accessibility audit returns the controls that have no accessible name; an empty list
    // means every control has one.
    QCOMPARE(controlsWithoutAccessibleName(m_screen), QStringList());
    // A row's accessible text joins the name, e-mail, status and plan with ", ".
    QCOMPARE(list()->customers()->index(0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Bluegum Florist, bluegum-florist@example.net, Pending, Free"));
}

void TestCustomersScreen::filterAndSortRedrawTheLoadedList_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("suspended") << "Suspended"
                               << "Newest First" << QStringList{"Quick Fix Plumbing"};
    QTest::newRow("pending by name") << "Pending"
                                     << "Name A-Z" << QStringList{"Bluegum Florist", "Koala Car Wash"};
    QTest::newRow("premium, oldest first")
        << "Premium"
        << "Oldest First" << QStringList{"Coastal Dental", "Harbour Lane Bakery"};
}

void TestCustomersScreen::filterAndSortRedrawTheLoadedList()
{
    QFETCH(QString, status);
    QFETCH(QString, sort);
    QFETCH(QStringList, names);
    // No QTRY follows these setters: filtering and sorting must redraw the list synchronously from
    // data already loaded.
    header()->statusBox()->setCurrentText(status);
    header()->sortBox()->setCurrentText(sort);
    QStringList shown;
    for (int row = 0; row < list()->customers()->rowCount(); ++row)
        shown << list()->customers()->userAt(row).name;
    QCOMPARE(shown, names);
    // The heading counts the rows now shown, not every loaded customer; for example the suspended
    // filter gives a total of 1.
    QCOMPARE(header()->totalLabel()->text(), QStringLiteral("Total Customers: %1").arg(names.size()));
    QCOMPARE(m_screen->view()->content()->currentPage(), QStringLiteral("list"));
    QVERIFY(std::holds_alternative<UsersLoaded>(m_screen->cubit().state())); // no request was made
}

void TestCustomersScreen::suspendThroughTheCardButton()
{
    const QString name = QStringLiteral("Sunrise Yoga Studio");
    const int row = rowOf(name);
    QVERIFY(row >= 0);
    // The row is scrolled into view first; the test treats an empty rectangle from buttonRect as a
    // button that is not there.
    list()->scrollTo(list()->customers()->index(row));
    const QRect button = list()->buttonRect(row, CustomerAction::Suspend);
    QVERIFY(!button.isEmpty());
    // The button rectangle is in viewport coordinates, so the click goes to the viewport at its
    // center.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, button.center());
    // The confirmation may open after the click returns, so the test waits for it.
    QTRY_VERIFY(dialog<CustomerStatusDialog>());
    auto* confirm = dialog<CustomerStatusDialog>();
    QCOMPARE(confirm->windowTitle(), QStringLiteral("Suspend Account"));
    QCOMPARE(confirm->findChild<QLabel*>(QStringLiteral("confirmText"))->text(),
             QStringLiteral("Suspend Sunrise Yoga Studio's account? They will not be able to login."));
    QCOMPARE(confirm->confirmButton()->text(), QStringLiteral("Suspend"));
    saveSnapshot(confirm, QStringLiteral("customers_suspend_dialog"));
    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);

    // Polls the service until the suspension is stored, since the request completes
    // asynchronously.
    QTRY_VERIFY(serviceRecord(name)[u"is_suspended"].toBool());
    // The list reloads after the action, so the test waits to be back on the list page before
    // reading rows.
    QTRY_COMPARE(m_screen->view()->content()->currentPage(), QStringLiteral("list"));
    const int after = rowOf(name);
    // The customer must still be listed after the reload; the row is looked up again because the
    // order may have changed.
    QVERIFY(after >= 0);
    // The model may update after the service does, hence another wait.
    QTRY_VERIFY(list()->customers()->userAt(rowOf(name)).isSuspended);
    // A suspended customer's card offers Reactivate in the button's place.
    QVERIFY(!list()->buttonRect(rowOf(name), CustomerAction::Reactivate).isEmpty());
    QVERIFY(message().isEmpty()); // the list says it all

    // Back to active for the other cases.
    QVERIFY(
        awaitTask(m_screen->cubit().reactivateUser(list()->customers()->userAt(rowOf(name)).id)).succeeded());
    QVERIFY(!serviceRecord(name)[u"is_suspended"].toBool());
}

void TestCustomersScreen::cancelledConfirmationChangesNothing()
{
    const QString name = QStringLiteral("Koala Car Wash");
    const int row = rowOf(name);
    // Calls the action directly without a click; the dialog is checked right away, so runAction
    // must create it before returning.
    m_screen->view()->runAction(CustomerAction::Approve, list()->customers()->userAt(row));
    auto* confirm = dialog<CustomerStatusDialog>();
    QVERIFY(confirm);
    QCOMPARE(confirm->windowTitle(), QStringLiteral("Verify Customer"));
    QCOMPARE(confirm->findChild<QLabel*>(QStringLiteral("confirmText"))->text(),
             QStringLiteral("Approve Koala Car Wash's account?"));
    // Escape rejects the confirmation.
    QTest::keyClick(confirm, Qt::Key_Escape);
    QTRY_VERIFY(!dialog<CustomerStatusDialog>());
    // A short pause gives any stray request time to reach the service before the service is
    // checked.
    QTest::qWait(200);
    QVERIFY(!serviceRecord(name)[u"is_verified"].toBool());
    // The cubit never left the loaded state, so no action or reload was started.
    QVERIFY(std::holds_alternative<UsersLoaded>(m_screen->cubit().state()));
}

void TestCustomersScreen::contextMenuOffersTheCardActions()
{
    const int row = rowOf(QStringLiteral("Bluegum Florist")); // pending, no phone
    // Shift+F10 opens the keyboard context menu for the current index, so the list needs focus and
    // a current row.
    list()->setFocus();
    list()->setCurrentIndex(list()->customers()->index(row));
    QTest::keyClick(list(), Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = m_screen->findChild<QMenu*>(QStringLiteral("customerContextMenu"));
    QVERIFY(menu);
    QStringList entries;
    for (QAction* action : menu->actions())
        entries << action->text();
    // A pending customer with no phone gets these three entries and no SMS entry.
    QCOMPARE(entries, (QStringList{"Approve", "Send Email", "AWS SES Config"}));
    // Entry 1 is the e-mail action.
    menu->actions().at(1)->trigger();
    QTRY_VERIFY(dialog<customers::SendEmailDialog>());
    QCOMPARE(dialog<customers::SendEmailDialog>()->findChild<QLabel*>(QStringLiteral("targetText"))->text(),
             QStringLiteral("To: Bluegum Florist (bluegum-florist@example.net)"));
    // Triggering an action does not close the menu here, so the test closes it.
    menu->close();
}

void TestCustomersScreen::contextMenuKeepsItsCustomerThroughAReload()
{
    const QString name = QStringLiteral("Bluegum Florist"); // the newest customer: last when oldest first
    // Newest first puts this customer in the first row; after the re-sort below it sits last.
    const int row = rowOf(name);
    list()->setFocus();
    list()->setCurrentIndex(list()->customers()->index(row));
    QTest::keyClick(list(), Qt::Key_F10, Qt::ShiftModifier);
    QPointer<QMenu> menu = m_screen->findChild<QMenu*>(QStringLiteral("customerContextMenu"));
    QVERIFY(menu);

    // While the menu is open the list loads again, in another order.
    header()->sortBox()->setCurrentText(QStringLiteral("Oldest First"));
    // Waits for the new load to finish so that the rows have really been replaced while the menu
    // stays open.
    awaitTask(m_screen->cubit().loadUsers());
    QTRY_COMPARE(m_screen->view()->content()->currentPage(), QStringLiteral("list"));
    // The old row now holds another customer, so a menu tied to the row rather than to the
    // customer would act on the wrong one.
    QVERIFY(rowOf(name) != row);
    QVERIFY(list()->customers()->userAt(row).name != name);

    QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Send Email"));
    menu->actions().at(1)->trigger();
    QTRY_VERIFY(dialog<customers::SendEmailDialog>());
    auto* email = dialog<customers::SendEmailDialog>();
    QCOMPARE(email->findChild<QLabel*>(QStringLiteral("targetText"))->text(),
             QStringLiteral("To: Bluegum Florist (bluegum-florist@example.net)"));
    // The QPointer becomes null if the menu was deleted after the trigger, so it is checked before
    // closing.
    if (menu)
        menu->close();
    // The request goes to that customer's id.
    QTest::keyClicks(email->subjectField(), QStringLiteral("Stale menu"));
    QTest::keyClicks(email->messageField(), QStringLiteral("Sent from a menu opened before a reload."));
    QTest::mouseClick(email->sendButton(), Qt::LeftButton);
    QTRY_VERIFY(!dialog<customers::SendEmailDialog>());
    // The first sent entry is taken as the one just sent, and its address shows which customer the
    // request went to.
    const QJsonArray sent =
        m_sim->request("GET", QStringLiteral("sent-emails"), {}, m_token).data()[u"data"].toArray();
    QVERIFY(!sent.isEmpty());
    QCOMPARE(sent[0][u"subject"].toString(), QStringLiteral("Stale menu"));
    QCOMPARE(sent[0][u"to_email"].toString(), QStringLiteral("bluegum-florist@example.net"));
}

void TestCustomersScreen::contextMenuOfACustomerNoLongerLoadedDoesNothing()
{
    const QString name = QStringLiteral("Bluegum Florist");
    const int row = rowOf(name);
    list()->setFocus();
    list()->setCurrentIndex(list()->customers()->index(row));
    QTest::keyClick(list(), Qt::Key_F10, Qt::ShiftModifier);
    QPointer<QMenu> menu = m_screen->findChild<QMenu*>(QStringLiteral("customerContextMenu"));
    QVERIFY(menu);

    // A load without that customer: the customer who takes the row is not acted on either.
    QList<User> others;
    for (int i = 0; i < list()->customers()->rowCount(); ++i)
        if (list()->customers()->userAt(i).name != name)
            others << list()->customers()->userAt(i);
    // Replaces the model contents directly, without the service or the cubit.
    list()->customers()->setUsers(others);
    // The row index still exists, now holding another customer, so a menu that acted by row would
    // open a dialog for that customer.
    QVERIFY(row < list()->customers()->rowCount());
    menu->actions().at(1)->trigger();
    // A short wait lets any queued dialog appear before the check.
    QTest::qWait(50);
    QVERIFY(!dialog<customers::SendEmailDialog>());
    if (menu)
        menu->close();
}

void TestCustomersScreen::cardsTellEverythingTheyShow()
{
    // Each card: what is painted on it is in its accessible name or description.
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list());
    // The list must expose a table interface so that each card can be reached as a cell.
    QVERIFY(view && view->tableInterface());
    const CustomerListModel* model = list()->customers();
    QVERIFY(model->rowCount() >= 6);
    for (int row = 0; row < model->rowCount(); ++row) {
        const User& user = model->userAt(row);
        QAccessibleInterface* card = view->tableInterface()->cellAt(row, 0);
        QVERIFY(card);
        // What a screen reader gets: the name and description joined by a newline, searched as one
        // text.
        const QString told = card->text(QAccessible::Name) + u'\n' + card->text(QAccessible::Description);
        // Every text the card paints: name, e-mail, status, plan, each chip and the status
        // button's label.
        QStringList painted{user.name, user.email, CustomerCardLayout::statusText(user),
                            CustomerCardLayout::planText(user)};
        for (const InfoChip& chip : InfoChip::of(user))
            painted << chip.text;
        painted << CustomerActions::label(CustomerActions::statusAction(user)); // the button's text
        // The devices and joined texts must be among the chips, so the loop below covers them too.
        QVERIFY(painted.contains(CustomerListModel::devicesText(user)));
        QVERIFY(painted.contains(CustomerListModel::joinedText(user)));
        // A failure names the customer, the missing text and everything the card did tell.
        for (const QString& text : painted)
            QVERIFY2(told.contains(text),
                     qPrintable(user.name + QStringLiteral(": no ") + text + u'\n' + told));
    }
}

void TestCustomersScreen::smsDialogGetsThePhoneNumber()
{
    const int row = rowOf(QStringLiteral("Coastal Dental"));
    list()->scrollTo(list()->customers()->index(row));
    // This customer has a phone number, so its card carries the SMS button.
    const QRect button = list()->buttonRect(row, CustomerAction::SendSms);
    QVERIFY(!button.isEmpty());
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, button.center());
    QTRY_VERIFY(dialog<clients::SendSmsDialog>());
    // The dialog opens with the customer's phone number already filled in.
    QCOMPARE(dialog<clients::SendSmsDialog>()->recipientField()->text(), QStringLiteral("+61255504567"));
    // A customer without a phone gets no SMS button at all.
    QVERIFY(list()->buttonRect(rowOf(QStringLiteral("Bluegum Florist")), CustomerAction::SendSms).isEmpty());
}

void TestCustomersScreen::awsConfigChecksThenSaves()
{
    const QString name = QStringLiteral("Sunrise Yoga Studio");
    // Opens the dialog directly for a customer with no saved configuration, so both fields start
    // empty.
    m_screen->view()->runAction(CustomerAction::AwsConfig, list()->customers()->userAt(rowOf(name)));
    auto* config = dialog<AwsConfigDialog>();
    QVERIFY(config);
    QCOMPARE(controlsWithoutAccessibleName(config), QStringList());
    QCOMPARE(config->windowTitle(), QStringLiteral("AWS SES Config - Sunrise Yoga Studio"));
    QCOMPARE(config->tenantField()->text(), QString());
    QCOMPARE(config->configurationSetField()->text(), QString());
    // The tenant field is shown as plain text, not masked.
    QCOMPARE(config->tenantField()->echoMode(), QLineEdit::Normal);
    saveSnapshot(config, QStringLiteral("customers_aws_dialog"));

    // Saving with empty fields only shows a message; the dialog stays open.
    QTest::mouseClick(config->saveButton(), Qt::LeftButton);
    QCOMPARE(message(), QStringLiteral("Both fields are required"));
    QVERIFY(config->isVisible());

    // A single space counts as filled: the check does not trim, and the service stores the space
    // as typed (see below).
    QTest::keyClicks(config->tenantField(), QStringLiteral(" "));
    QTest::keyClicks(config->configurationSetField(), QStringLiteral("my-first-configuration-set"));
    QTest::mouseClick(config->saveButton(), Qt::LeftButton);
    // The saving state is set synchronously on the click, with Cancel disabled at the same moment.
    QVERIFY(config->isSaving());
    QVERIFY(!config->cancelButton()->isEnabled());
    QTest::keyClick(config, Qt::Key_Escape); // cannot be closed while saving
    QVERIFY(config->isVisible());
    // On success the dialog closes itself and the bar shows a success message.
    QTRY_VERIFY(!dialog<AwsConfigDialog>());
    QCOMPARE(message(), QStringLiteral("AWS configuration updated"));
    QCOMPARE(MessageBar::current(m_fixture.root.get())->kind(), MessageBar::Kind::Success);
    const QJsonObject saved = serviceRecord(name);
    QCOMPARE(saved[u"aws_tenant_name"].toString(), QStringLiteral(" "));
    QCOMPARE(saved[u"aws_configuration_set"].toString(), QStringLiteral("my-first-configuration-set"));

    // The reloaded record opens the dialog with the saved values.
    QTRY_COMPARE(m_screen->view()->content()->currentPage(), QStringLiteral("list"));
    m_screen->view()->runAction(CustomerAction::AwsConfig, list()->customers()->userAt(rowOf(name)));
    QCOMPARE(dialog<AwsConfigDialog>()->tenantField()->text(), QStringLiteral(" "));
}

void TestCustomersScreen::awsConfigFailureKeepsTheDialog_data()
{
    // With no fault set, the request reaches the service unchanged, and the 300-character tenant
    // is refused by the service's own check.
    QTest::addColumn<QString>(
        "fault"); // a fault kind of the service, or none: the service refuses the values
    QTest::addColumn<QString>("tenant");
    QTest::addColumn<QString>("shown");
    QTest::newRow("service unavailable") << "empty503"
                                         << "tenant-a"
                                         << "Error: Server error (503)";
    QTest::newRow("session ended") << "unauthorized"
                                   << "tenant-a"
                                   << "Error: Invalid token";
    // The 300 characters exceed the 255-character limit named in the service's message.
    QTest::newRow("values refused") << QString() << QString(300, QLatin1Char('t'))
                                    << "Error: The aws tenant name may not be greater than 255 characters.";
}

void TestCustomersScreen::awsConfigFailureKeepsTheDialog()
{
    QFETCH(QString, fault);
    QFETCH(QString, tenant);
    QFETCH(QString, shown);
    const QString name = QStringLiteral("Coastal Dental");
    const User customer = list()->customers()->userAt(rowOf(name));
    // Kept as a raw JSON value so that the later comparison also matches a null field.
    const QJsonValue before = serviceRecord(name)[u"aws_tenant_name"];
    // The retry value is unique per data row, so the final check cannot pass on a value saved by
    // an earlier row.
    const QString retry = QStringLiteral("saved after: ") + QString::fromLatin1(QTest::currentDataTag());
    // The fault is set for this customer's configuration PATCH only. The retry below is expected
    // to succeed on the same path.
    if (!fault.isEmpty())
        QVERIFY(m_sim->setFault(QJsonObject{{"path", QStringLiteral("users/%1/aws-config").arg(customer.id)},
                                            {"method", "PATCH"},
                                            {"kind", fault}}));
    m_screen->view()->runAction(CustomerAction::AwsConfig, customer);
    auto* config = dialog<AwsConfigDialog>();
    QVERIFY(config);
    config->tenantField()->setText(tenant);
    config->configurationSetField()->setText(QStringLiteral("set-b"));
    QTest::mouseClick(config->saveButton(), Qt::LeftButton);
    // The dialog must enter the saving state even when the request will fail.
    QVERIFY(config->isSaving());
    QTRY_COMPARE(message(), shown);

    // The dialog stays, with what was typed, ready for another try; nothing was saved.
    QCOMPARE(dialog<AwsConfigDialog>(), config);
    QVERIFY(config->isVisible());
    QVERIFY(!config->isSaving());
    QVERIFY(config->cancelButton()->isEnabled());
    QVERIFY(config->saveButton()->isEnabled());
    QCOMPARE(config->tenantField()->text(), tenant);
    QCOMPARE(config->configurationSetField()->text(), QStringLiteral("set-b"));
    // The service still holds its earlier value, so the failed request saved nothing.
    QCOMPARE(serviceRecord(name)[u"aws_tenant_name"], before);

    // The next press saves.
    config->tenantField()->setText(retry);
    QTest::mouseClick(config->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!dialog<AwsConfigDialog>());
    QCOMPARE(message(), QStringLiteral("AWS configuration updated"));
    QCOMPARE(serviceRecord(name)[u"aws_tenant_name"].toString(), retry);
}

void TestCustomersScreen::emailChecksThenSends()
{
    const QString name = QStringLiteral("Coastal Dental");
    m_screen->view()->runAction(CustomerAction::SendEmail, list()->customers()->userAt(rowOf(name)));
    auto* email = dialog<customers::SendEmailDialog>();
    QVERIFY(email);
    QTest::keyClicks(email->messageField(), QStringLiteral("Your invoice is ready."));
    // Only the message is filled, so the send is refused.
    QTest::mouseClick(email->sendButton(), Qt::LeftButton);
    // A missing subject is reported in the dialog's own label, not in the message bar.
    QVERIFY(email->subjectErrorLabel()->isVisible());
    QCOMPARE(email->subjectErrorLabel()->text(), QStringLiteral("Subject is required"));
    saveSnapshot(email, QStringLiteral("customers_email_dialog"));
    QTest::keyClicks(email->subjectField(), QStringLiteral("Invoice"));
    QTest::mouseClick(email->sendButton(), Qt::LeftButton);
    // After a successful send the dialog closes and the bar reports success.
    QTRY_VERIFY(!dialog<customers::SendEmailDialog>());
    QCOMPARE(message(), QStringLiteral("Email sent successfully"));
    QCOMPARE(MessageBar::current(m_fixture.root.get())->kind(), MessageBar::Kind::Success);
    const QJsonArray sent =
        m_sim->request("GET", QStringLiteral("sent-emails"), {}, m_token).data()[u"data"].toArray();
    QVERIFY(!sent.isEmpty());
    QCOMPARE(sent[0][u"subject"].toString(), QStringLiteral("Invoice"));
}

void TestCustomersScreen::dialogKeys_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result"); // QDialog::Accepted, QDialog::Rejected, or -1 while still open
    QTest::newRow("approve: Enter approves") << "approve" << QString() << int(Qt::Key_Return) << 1;
    QTest::newRow("approve: Escape") << "approve" << QString() << int(Qt::Key_Escape) << 0;
    // Return on the suspend confirmation rejects it, whereas on the approve confirmation it
    // accepts.
    QTest::newRow("suspend: Enter keeps what is there") << "suspend" << QString() << int(Qt::Key_Return) << 0;
    QTest::newRow("aws: Enter with empty fields stays") << "aws" << QString() << int(Qt::Key_Return) << -1;
    QTest::newRow("aws: Enter saves") << "aws"
                                      << "tenant-k" << int(Qt::Key_Return) << 1;
    QTest::newRow("aws: Escape") << "aws"
                                 << "tenant-k" << int(Qt::Key_Escape) << 0;
}

void TestCustomersScreen::dialogKeys()
{
    QFETCH(QString, dialog);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, result);
    const User koala = list()->customers()->userAt(rowOf(QStringLiteral("Koala Car Wash")));
    const User sunrise = list()->customers()->userAt(rowOf(QStringLiteral("Sunrise Yoga Studio")));
    QDialog* shown = nullptr;
    QWidget* focus = nullptr;
    if (dialog == u"aws") {
        // Built directly with the screen's cubit, so an accepted save really writes to the service
        // for this customer.
        auto* config = new AwsConfigDialog(koala, &m_screen->cubit(), m_screen);
        QTest::keyClicks(config->tenantField(), typed);
        QTest::keyClicks(config->configurationSetField(), typed);
        focus = config->tenantField();
        shown = config;
    } else {
        // Only the answer is checked here: nothing follows it.
        shown =
            new CustomerStatusDialog(dialog == u"suspend" ? CustomerAction::Suspend : CustomerAction::Approve,
                                     dialog == u"suspend" ? sunrise.name : koala.name, m_screen);
    }
    int answer = -1;
    // Records the finished code; answer stays at -1 until the dialog ends.
    connect(shown, &QDialog::finished, this, [&answer](int r) { answer = r; });
    // open() shows the dialog without blocking, so the test can send the key afterwards.
    shown->open();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    // Focus goes to the tenant field so that Return passes through a line edit, as it does when
    // typing.
    if (focus)
        focus->setFocus();
    // The key goes to whichever widget has focus, or to the dialog itself when nothing does.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shown, Qt::Key(key));
    if (result < 0) {
        // A dialog that must stay open gets a short wait, then is checked for not having finished.
        QTest::qWait(200);
        QCOMPARE(answer, -1);
        QVERIFY(shown->isVisible());
    } else {
        QTRY_COMPARE(answer, result);
    }
    delete shown;
}

void TestCustomersScreen::narrowCardsWrapTheirChips()
{
    const int row = rowOf(QStringLiteral("Harbour Lane Bakery")); // the longest chips
    // The card's height is measured at the starting width, before the window is narrowed.
    const int wide = list()->visualRect(list()->customers()->index(row)).height();
    m_fixture.root->resize(640, 800);
    // The narrower window makes the chips wrap, so the card grows taller.
    QTRY_VERIFY(list()->visualRect(list()->customers()->index(row)).height() > wide);
    // The rows are laid out again shortly after the resize: the next card moves down.
    const auto rect = [this](int r) { return list()->visualRect(list()->customers()->index(r)); };
    // A QRect's bottom is top plus height minus one, so bottom + 1 means the next card sits
    // directly below, with no overlap or gap.
    QTRY_COMPARE(rect(row + 1).top(), rect(row).bottom() + 1);
    list()->scrollTo(list()->customers()->index(row));
    saveSnapshot(m_fixture.root.get(), QStringLiteral("customers_screen_narrow"));
}

void TestCustomersScreen::cardButtonsStayWholeAtAnyWidth_data()
{
    QTest::addColumn<QSize>("size");
    // The room a name is sure of: in the narrowest window the status and plan chips beside it leave less
    // (a longer name is elided there, its whole text a tooltip).
    QTest::addColumn<int>("nameRoom");
    // The narrowest window; 800x600 in the narrow layout; 1280x800 beside the sidebar.
    QTest::newRow("480x560") << QSize(480, 560) << 160;
    QTest::newRow("800x600") << QSize(800, 600) << 200;
    // The tag names the case, while the size is what the root is resized to.
    QTest::newRow("1280x800") << QSize(1030, 740) << 200;
}

// The whole screen fits the window, header included (its drop-downs go under the count when narrow); every
// button of every card lies inside the view, and the buttons leave the name its room: a name that fits the
// card is shown whole (at the narrowest width the buttons move under the e-mail).
void TestCustomersScreen::cardButtonsStayWholeAtAnyWidth()
{
    QFETCH(QSize, size);
    QFETCH(int, nameRoom);
    m_fixture.root->resize(size);
    QTest::qWait(100); // the rows are laid out again shortly after the resize
    QWidget* window = m_fixture.root.get();
    // Checks that the root really took the width, which a minimum size could otherwise enlarge.
    QCOMPARE(window->width(), size.width());
    const auto insideWindow = [window](const QWidget* widget) {
        const QRect rect(widget->mapTo(window, QPoint(0, 0)), widget->size());
        // QVERIFY2 inside the lambda returns only from the lambda, so the caller checks
        // currentTestFailed itself.
        QVERIFY2(window->rect().contains(rect), qPrintable(QStringLiteral("%1 at x %2 to %3 outside %4 wide")
                                                               .arg(widget->objectName())
                                                               .arg(rect.left())
                                                               .arg(rect.right())
                                                               .arg(window->width())));
    };
    for (const QWidget* widget :
         {static_cast<QWidget*>(m_screen), static_cast<QWidget*>(header()),
          static_cast<QWidget*>(header()->totalLabel()), static_cast<QWidget*>(header()->statusBox()),
          static_cast<QWidget*>(header()->sortBox()), list()->viewport()}) {
        insideWindow(widget);
        // Stops at the first widget outside the window instead of running on after a failure.
        if (QTest::currentTestFailed())
            return;
    }
    for (const QWidget* box : {header()->statusBox(), header()->sortBox()})
        QVERIFY(box->width() >= box->minimumSizeHint().width());
    const CustomerListModel* model = list()->customers();
    QVERIFY(model->rowCount() > 0);
    const QRect view = list()->viewport()->rect();
    // The name is measured with the same font the card layout uses for painting it.
    const QFontMetrics nameMetrics(CustomerCardLayout::Fonts(list()->font()).name);
    for (int row = 0; row < model->rowCount(); ++row) {
        // Each row is scrolled into view so that its visual rect is the painted card.
        list()->scrollTo(model->index(row));
        const QRect card = list()->visualRect(model->index(row));
        QVERIFY(card.right() <= view.right());
        // Rebuilds the card's geometry for this rectangle, as the delegate would when painting it.
        const CustomerCardLayout layout = list()->delegate()->layoutOf(row, card);
        for (const CustomerCardLayout::Button& button : layout.buttons()) {
            QVERIFY2(view.left() <= button.rect.left() && button.rect.right() <= view.right(),
                     qPrintable(QStringLiteral("row %1, %2: x %3 to %4 outside %5 wide")
                                    .arg(row)
                                    .arg(CustomerActions::label(button.action))
                                    .arg(button.rect.left())
                                    .arg(button.rect.right())
                                    .arg(view.width())));
            // No button may overlap the name's area.
            QVERIFY(!button.rect.intersects(layout.name()));
        }
        const QString name = model->userAt(row).name;
        // The name needs its full width up to nameRoom. With nameRoom 160, a 120 px name needs 120
        // px, and a 240 px name needs 160 px and is elided beyond that.
        QVERIFY2(layout.name().width() >= std::min(nameMetrics.horizontalAdvance(name), nameRoom),
                 qPrintable(QStringLiteral("%1 gets %2 px").arg(name).arg(layout.name().width())));
    }
    saveSnapshot(m_fixture.root.get(),
                 QStringLiteral("customers_screen_%1x%2").arg(size.width()).arg(size.height()));
}

// Creates the application object that the widgets need and runs every private slot as a test.
QTEST_MAIN(TestCustomersScreen)
#include "tst_customers_screen.moc"
