// The add-client and edit-client dialogs with the campaigns of a real local service: the two steps, the
// "Select All" rules, the result maps, and the date-of-birth picker.
#include "clients_fixture.h"

#include "blocs/campaigns/campaigns_cubit.h"
#include "support/accessibility_audit.h"
#include "views/clients/add_client_dialog.h"
#include "views/clients/campaign_list_model.h"
#include "views/clients/campaign_selection_view.h"
#include "views/clients/client_form.h"
#include "views/clients/date_picker_dialog.h"
#include "views/clients/edit_client_dialog.h"
#include "widgets/message_bar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using Optional = std::optional<QString>;
// Registers std::optional<QString> under the alias so that QTest::addColumn and QFETCH accept it
// as a column type.
Q_DECLARE_METATYPE(Optional)

class TestClientDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // The simulator is stopped only after the last test; the fixture is started and stopped around
    // every test in init and cleanup.
    void cleanupTestCase() { m_sim.reset(); }

    void selectAllRules_data();
    void selectAllRules();
    void nextNeedsNameAndMobile_data();
    void nextNeedsNameAndMobile();
    void resultKeepsTextsAsTyped();
    void unreachableCampaignsStillAllowCreating();
    void editDialogStartsFromTheClient_data();
    void editDialogStartsFromTheClient();
    void editNeedsNameAndMobile();
    void datePickerLimitsAndStart_data();
    void datePickerLimitsAndStart();
    void datePickerCancelKeepsTheField();
    void datePickerReachesABirthYearFromTheKeyboard_data();
    void datePickerReachesABirthYearFromTheKeyboard();

private:
    // Each helper works on the dialog it is given. apply reports failures through QFAIL or
    // QCOMPARE, which return only from apply itself.
    AddClientDialog* openAddDialog();
    void goToCampaigns(AddClientDialog* dialog);
    void apply(AddClientDialog* dialog, const QString& op);
    QStringList visibleCampaigns(AddClientDialog* dialog) const;
    QString message() const;

    std::unique_ptr<SimProcess> m_sim;
    SimProcess::Account m_account;
    // Maps the ids the service assigned to the campaign names, so the dialog's chosen ids can be
    // compared by name.
    QHash<qint64, QString> m_campaignNames;
    ClientsFixture m_fixture;
};

// Creates four campaigns on a premium account. Exactly two of them start with "Spring", which the
// search rows rely on.
void TestClientDialogs::initTestCase()
{
    m_sim = std::make_unique<SimProcess>();
    QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    m_account = m_sim->createAccount(SimProcess::Premium);
    for (const char* name : {"Spring Sale", "VIP Customers", "Newsletter", "Spring Fair"}) {
        QJsonObject body;
        body.insert(QStringLiteral("name"), QString::fromLatin1(name));
        const SimProcess::Reply reply =
            m_sim->request("POST", QStringLiteral("campaigns"), body, m_account.token);
        // Checks the status before the id is read from the reply, so a failed create stops the run
        // instead of storing id 0.
        QCOMPARE(reply.status, 200);
        m_campaignNames.insert(reply.data().toObject().value(QStringLiteral("id")).toInteger(),
                               QString::fromLatin1(name));
    }
}

// Clears any fault set by an earlier test, such as the campaigns fault in
// unreachableCampaignsStillAllowCreating. It then starts a fresh fixture and shows the root so
// that dialogs parented to it can be exposed.
void TestClientDialogs::init()
{
    m_sim->resetFaults();
    m_fixture.start(m_sim->host(), m_account.token);
    m_fixture.root->show();
}

void TestClientDialogs::cleanup()
{
    // Destroys the root, and with it any dialog still parented to it, before the repositories it
    // was given are released.
    m_fixture.stop();
}

QString TestClientDialogs::message() const
{
    // Returns an empty string when the root shows no message bar.
    MessageBar* bar = MessageBar::current(m_fixture.root.get());
    return bar ? bar->text() : QString();
}

AddClientDialog* TestClientDialogs::openAddDialog()
{
    // The dialog is parented to the fixture's root, so it shares the provided objects and the
    // style sheet. Callers delete the returned dialog themselves.
    auto* dialog = new AddClientDialog(new CampaignsCubit(*m_fixture.campaigns), m_fixture.root.get());
    dialog->open();
    // Problems here only log a warning, so that the calling test's own checks report the failure.
    // Loading is given up to 10 seconds.
    if (!QTest::qWaitForWindowExposed(dialog))
        qWarning() << "dialog not exposed";
    if (!QTest::qWaitFor([dialog] { return !dialog->campaignSelection()->isLoading(); }, 10000))
        qWarning() << "campaigns still loading";
    return dialog;
}

void TestClientDialogs::goToCampaigns(AddClientDialog* dialog)
{
    // Gives the two required fields content so that Next moves to step 1.
    QTest::keyClicks(dialog->form()->nameField(), QStringLiteral("Ann"));
    QTest::keyClicks(dialog->form()->mobileField(), QStringLiteral("+61411000001"));
    QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
    QCOMPARE(dialog->step(), 1);
}

QStringList TestClientDialogs::visibleCampaigns(AddClientDialog* dialog) const
{
    QStringList names;
    QListView* list = dialog->campaignSelection()->list();
    // A hidden list, as after a search with no matches or a failed load, counts as showing
    // nothing. Otherwise every row left in the model is read, which reflects the current search.
    if (list->isHidden())
        return names;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        names.append(list->model()->index(row, 0).data().toString());
    return names;
}

// "search:TEXT", "check:NAME" (click the entry), "all" (click "Select All"), "back", "next".
void TestClientDialogs::apply(AddClientDialog* dialog, const QString& op)
{
    CampaignSelectionView* selection = dialog->campaignSelection();
    // mid(7) drops the "search:" prefix. The field is cleared first so that each search replaces
    // the previous one, and a bare "search:" empties it.
    if (op.startsWith(QLatin1String("search:"))) {
        selection->searchField()->clear();
        QTest::keyClicks(selection->searchField(), op.mid(7));
    } else if (op.startsWith(QLatin1String("check:"))) {
        QListView* list = selection->list();
        // Only rows currently in the model are matched, so a "check:" entry must be visible under
        // the current search. scrollTo comes first so that the entry's rectangle lies inside the
        // viewport when it is clicked.
        const QModelIndexList found =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, op.mid(6), 1, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(op));
        list->scrollTo(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found.first()).center());
    } else if (op == QLatin1String("all")) {
        QTest::mouseClick(selection->selectAllBox(), Qt::LeftButton);
    } else if (op == QLatin1String("back")) {
        QTest::mouseClick(dialog->backButton(), Qt::LeftButton);
        QCOMPARE(dialog->step(), 0);
    } else if (op == QLatin1String("next")) {
        QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
        QCOMPARE(dialog->step(), 1);
    } else {
        // Only ends apply; the caller checks currentTestFailed to stop the test.
        QFAIL(qPrintable(QStringLiteral("unknown step ") + op));
    }
}

void TestClientDialogs::selectAllRules_data()
{
    // ops are applied in order. selected lists names in the order the dialog's campaignIds are
    // expected, and visible lists the rows shown at the end.
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QStringList>("selected"); // in the order selected
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QStringList>("visible");
    // Traced on the first row: "search:spring" leaves Spring Fair and Spring Sale. "all" then
    // checks all four, including the two that are hidden.
    const QStringList all{"Spring Fair", "Newsletter", "VIP Customers", "Spring Sale"}; // the service's order
    QTest::newRow("select all includes campaigns hidden by the search")
        << QStringList{"search:spring", "all"} << all << true << QStringList{"Spring Fair", "Spring Sale"};
    QTest::newRow("unchecking one after select all keeps the others")
        << QStringList{"all", "check:Newsletter"}
        << QStringList{"Spring Fair", "VIP Customers", "Spring Sale"} << false << all;
    // The first "all" checks every campaign after VIP Customers was already checked; the second
    // unchecks them all, so nothing remains selected.
    QTest::newRow("unchecking select all empties the selection")
        << QStringList{"check:VIP Customers", "all", "all"} << QStringList{} << false << all;
    QTest::newRow("checking every entry by hand does not set select all")
        << QStringList{"check:Spring Sale", "check:Spring Fair", "check:Newsletter", "check:VIP Customers"}
        << QStringList{"Spring Sale", "Spring Fair", "Newsletter", "VIP Customers"} << false << all;
    // VIP Customers, checked first, stays first. Select All then appends the rest in list order,
    // skipping VIP Customers.
    QTest::newRow("earlier choices keep their place before select all")
        << QStringList{"check:VIP Customers", "all"}
        << QStringList{"VIP Customers", "Spring Fair", "Newsletter", "Spring Sale"} << true << all;
    QTest::newRow("back and forth keeps the selection")
        << QStringList{"check:Newsletter", "check:Spring Sale", "back", "next"}
        << QStringList{"Newsletter", "Spring Sale"} << false << all;
    // Matching ignores case: "SPRING s" matches "Spring Sale" but not "Spring Fair".
    QTest::newRow("search ignores case and an emptied search shows all")
        << QStringList{"search:SPRING s", "check:Spring Sale", "search:"} << QStringList{"Spring Sale"}
        << false << all;
    QTest::newRow("a search without matches")
        << QStringList{"search:zzz"} << QStringList{} << false << QStringList{};
}

// Opens the dialog, moves to the campaigns step and applies the ops. It then checks the Select All
// box, the visible rows, each row's check state, the accessibility audit and finally the ids
// returned by Create.
void TestClientDialogs::selectAllRules()
{
    QFETCH(QStringList, ops);
    QFETCH(QStringList, selected);
    QFETCH(bool, selectAll);
    QFETCH(QStringList, visible);
    AddClientDialog* dialog = openAddDialog();
    goToCampaigns(dialog);
    for (const QString& op : ops) {
        apply(dialog, op);
        // Stops at the first failed op, because a failure inside apply does not end this function.
        if (QTest::currentTestFailed())
            return;
    }
    CampaignSelectionView* selection = dialog->campaignSelection();
    QCOMPARE(selection->selectAllBox()->isChecked(), selectAll);
    QCOMPARE(visibleCampaigns(dialog), visible);
    // The empty label shows exactly when no row is visible, and then it carries the fixed text.
    QCOMPARE(selection->emptyLabel()->isVisible(), visible.isEmpty());
    if (visible.isEmpty())
        QCOMPARE(selection->emptyLabel()->text(), QStringLiteral("No campaigns available"));
    QListView* list = selection->list();
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        QCOMPARE(index.data(Qt::CheckStateRole).toInt() == Qt::Checked,
                 selected.contains(index.data().toString()));
        // Every row also carries a count text in UsersRole that ends in " users".
        QVERIFY(index.data(CampaignListModel::UsersRole).toString().endsWith(QLatin1String(" users")));
    }
    // The audit lists the controls that have no accessible name; an empty joined string means
    // there are none.
    QCOMPARE(controlsWithoutAccessibleName(dialog).join(u", "), QString());
    // The data tag is cut to 20 characters to keep the file names short.
    saveSnapshot(dialog, QStringLiteral("add_client_campaigns_") +
                             QString::fromLatin1(QTest::currentDataTag()).left(20));

    // On step 1 the Next button reads "Create" and accepts the dialog.
    QTest::mouseClick(dialog->nextButton(), Qt::LeftButton); // "Create"
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QStringList chosen;
    // Comparing the names in the order the dialog returns them also checks the order of selection,
    // not only its members.
    for (const qint64 id : dialog->values().campaignIds)
        chosen.append(m_campaignNames.value(id));
    QCOMPARE(chosen, selected);
    delete dialog;
}

void TestClientDialogs::nextNeedsNameAndMobile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<bool>("advances");
    QTest::newRow("no name") << QString() << QStringLiteral("+614") << false;
    QTest::newRow("no mobile") << QStringLiteral("Ann") << QString() << false;
    // Only emptiness blocks Next; text made of spaces is accepted.
    QTest::newRow("spaces count as content") << QStringLiteral("   ") << QStringLiteral(" ") << true;
}

void TestClientDialogs::nextNeedsNameAndMobile()
{
    QFETCH(QString, name);
    QFETCH(QString, mobile);
    QFETCH(bool, advances);
    AddClientDialog* dialog = openAddDialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Add Client"));
    QVERIFY(dialog->backButton()->isHidden());
    QCOMPARE(dialog->nextButton()->text(), QStringLiteral("Next"));
    QTest::keyClicks(dialog->form()->nameField(), name);
    QTest::keyClicks(dialog->form()->mobileField(), mobile);
    QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
    QCOMPARE(dialog->step(), advances ? 1 : 0);
    // A blocked Next shows the message in the root's message bar and leaves the dialog open.
    QCOMPARE(message(), advances ? QString() : QStringLiteral("Please enter name and mobile"));
    QVERIFY(dialog->isVisible());
    if (advances) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Assign Campaigns"));
        QCOMPARE(dialog->nextButton()->text(), QStringLiteral("Create"));
        QVERIFY(dialog->backButton()->isVisible());
    } else {
        QCOMPARE(dialog->form()->nameField()->text(), name); // everything entered is kept
    }
    delete dialog;
}

void TestClientDialogs::resultKeepsTextsAsTyped()
{
    AddClientDialog* dialog = openAddDialog();
    // The spaces before and after the text are there to show that the result is not trimmed.
    QTest::keyClicks(dialog->form()->nameField(), QStringLiteral(" Ann Lee "));
    QTest::keyClicks(dialog->form()->mobileField(), QStringLiteral("+61 411"));
    QTest::keyClicks(dialog->form()->cityField(), QStringLiteral("Perth "));
    QCOMPARE(controlsWithoutAccessibleName(dialog).join(u", "), QString());
    saveSnapshot(dialog, QStringLiteral("add_client_details"));
    QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
    // The first click moves to the campaigns step, and the second one, now "Create", accepts the
    // dialog with no campaigns chosen.
    QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // Fields go in the order name, mobile, email, city, date of birth, followed by the campaign
    // ids. Empty optional fields come back as nullopt.
    const NewClient expected{{QStringLiteral(" Ann Lee "), QStringLiteral("+61 411"), std::nullopt,
                              QStringLiteral("Perth "), std::nullopt},
                             {}};
    QCOMPARE(dialog->values(), expected);
    delete dialog;
}

void TestClientDialogs::unreachableCampaignsStillAllowCreating()
{
    QJsonObject fault;
    fault.insert(QStringLiteral("path"), QStringLiteral("campaigns"));
    // Makes the simulator answer the campaigns path with an HTML error page, so loading fails and
    // no campaign is listed.
    fault.insert(QStringLiteral("kind"), QStringLiteral("html500"));
    QVERIFY(m_sim->setFault(fault));
    AddClientDialog* dialog = openAddDialog();
    goToCampaigns(dialog);
    QVERIFY(dialog->campaignSelection()->list()->isHidden());
    QVERIFY(dialog->campaignSelection()->emptyLabel()->isVisible());
    // A failed campaign load shows no message, and Create still accepts the dialog.
    QCOMPARE(message(), QString()); // the failure shows nothing
    QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    delete dialog;
}

void TestClientDialogs::editDialogStartsFromTheClient_data()
{
    QTest::addColumn<Optional>("email");
    QTest::addColumn<Optional>("city");
    QTest::addColumn<Optional>("dob");
    QTest::newRow("everything") << Optional("ann@example.com") << Optional("Perth") << Optional("1990-05-01");
    // An unset optional field shows an empty text and must come back as nullopt, not as an empty
    // string.
    QTest::newRow("nothing optional") << Optional() << Optional() << Optional();
}

void TestClientDialogs::editDialogStartsFromTheClient()
{
    QFETCH(Optional, email);
    QFETCH(Optional, city);
    QFETCH(Optional, dob);
    Client client;
    client.id = 3;
    client.name = QStringLiteral("Ann");
    client.mobile = QStringLiteral("+61411000001");
    client.email = email;
    client.city = city;
    client.dob = dob;
    EditClientDialog dialog(client, m_fixture.root.get());
    dialog.open();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Client"));
    QCOMPARE(dialog.width(), 500);
    ClientForm* form = dialog.form();
    QCOMPARE(form->emailField()->text(), email.value_or(QString()));
    QCOMPARE(form->cityField()->text(), city.value_or(QString()));
    QCOMPARE(form->dobField()->text(), dob.value_or(QString()));
    QCOMPARE(form->dobField()->placeholderText(), QStringLiteral("YYYY-MM-DD"));
    QCOMPARE(controlsWithoutAccessibleName(&dialog).join(u", "), QString());
    saveSnapshot(&dialog,
                 QStringLiteral("edit_client_") + QString::fromLatin1(QTest::currentDataTag()).left(10));

    // Pressing Update without edits has to return exactly the values the client started with.
    QTest::mouseClick(dialog.updateButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const ClientDetails expected{client.name, client.mobile, email, city, dob};
    QCOMPARE(dialog.values(), expected);
}

void TestClientDialogs::editNeedsNameAndMobile()
{
    Client client;
    client.name = QStringLiteral("Ann");
    client.mobile = QStringLiteral("+61411000001");
    EditClientDialog dialog(client, m_fixture.root.get());
    dialog.open();
    // Clearing the mobile blocks Update. A single space typed afterwards is enough to accept,
    // since only emptiness is checked.
    dialog.form()->mobileField()->clear();
    QTest::mouseClick(dialog.updateButton(), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(message(), QStringLiteral("Please enter name and mobile"));
    QTest::keyClicks(dialog.form()->mobileField(), QStringLiteral(" "));
    QTest::mouseClick(dialog.updateButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestClientDialogs::datePickerLimitsAndStart_data()
{
    QTest::addColumn<Optional>("stored");
    QTest::addColumn<QDate>("start");
    const QDate today = QDate::currentDate();
    QTest::newRow("stored date") << Optional("1990-05-01") << QDate(1990, 5, 1);
    // Only the date part of a stored timestamp is used, and 29 February 1984 is a valid leap day.
    QTest::newRow("stored date with a time") << Optional("1984-02-29T00:00:00.000000Z") << QDate(1984, 2, 29);
    QTest::newRow("no date") << Optional() << today;
    QTest::newRow("unreadable date") << Optional("soon") << today;
    // A stored date before the calendar's minimum opens the picker at 1900-01-01.
    QTest::newRow("before the earliest date") << Optional("1850-01-01") << QDate(1900, 1, 1);
}

void TestClientDialogs::datePickerLimitsAndStart()
{
    QFETCH(Optional, stored);
    QFETCH(QDate, start);
    Client client;
    client.name = QStringLiteral("Ann");
    client.mobile = QStringLiteral("1");
    client.dob = stored;
    EditClientDialog dialog(client, m_fixture.root.get());
    dialog.open();
    QLineEdit* field = dialog.form()->dobField();
    QVERIFY(field->isReadOnly());

    // Picks twice from the same field. Each time the picker opens at the stored start date, not
    // the date picked before, and after OK the field shows the picked date in the picker's format.
    for (const QDate picked : {QDate(1971, 12, 3), QDate(1900, 1, 1)}) {
        QTest::mouseClick(field, Qt::LeftButton);
        // Clicking the read-only field opens the picker as a child of the form, which is how it is
        // found.
        auto* picker = dialog.form()->findChild<DatePickerDialog*>();
        QVERIFY(picker);
        QCOMPARE(picker->calendar()->minimumDate(), QDate(1900, 1, 1));
        QCOMPARE(picker->calendar()->maximumDate(), QDate::currentDate());
        QCOMPARE(picker->selectedDate(), start); // the stored value, even after another date was picked
        if (picked == QDate(1971, 12, 3)) {
            saveSnapshot(picker, QStringLiteral("date_picker"));
            QCOMPARE(controlsWithoutAccessibleName(picker).join(u", "), QString());
        }
        picker->calendar()->setSelectedDate(picked);
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("dateOkButton")), Qt::LeftButton);
        QCOMPARE(field->text(), DatePickerDialog::format(picked));
        // Waits until the closed picker is destroyed, so the next pass finds only the new one.
        QTRY_VERIFY(!dialog.form()->findChild<DatePickerDialog*>());
    }
    // After the second pick the field holds "1900-01-01", so the format is YYYY-MM-DD.
    QCOMPARE(field->text(), QStringLiteral("1900-01-01"));
}

void TestClientDialogs::datePickerCancelKeepsTheField()
{
    AddClientDialog* dialog = openAddDialog();
    QLineEdit* field = dialog->form()->dobField();
    // Typing into the read-only field leaves it empty, and Space opens the picker instead.
    QTest::keyClicks(field, QStringLiteral("2000-01-01")); // read-only: typing does nothing
    QCOMPARE(field->text(), QString());
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Space); // the keyboard opens the picker too
    auto* picker = dialog->form()->findChild<DatePickerDialog*>();
    QVERIFY(picker);
    // An empty field starts the picker at today's date.
    QCOMPARE(picker->selectedDate(), QDate::currentDate()); // a new client starts at today
    picker->calendar()->setSelectedDate(QDate(1999, 9, 9));
    // Cancel discards the date chosen in the calendar and leaves the field as it was.
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("dateCancelButton")), Qt::LeftButton);
    QCOMPARE(field->text(), QString());
    delete dialog;
}

void TestClientDialogs::datePickerReachesABirthYearFromTheKeyboard_data()
{
    QTest::addColumn<QString>("keys");  // typed in order from the opened picker: text, or <Up> <Down> <Enter>
    QTest::addColumn<QDate>("shown");   // the picked date, shown in the picker while it is open
    QTest::addColumn<QString>("field"); // the form's field once the picker is closed ("": still open)
    // The picker starts at 1990-07-14.
    QTest::newRow("typed year") << "1985" << QDate(1985, 7, 14) << "";
    QTest::newRow("typed year, Enter goes to the days") << "1985|<Enter>" << QDate(1985, 7, 14) << "";
    QTest::newRow("typed year, Enter, Enter picks the day")
        << "1985|<Enter>|<Enter>" << QDate(1985, 7, 14) << "1985-07-14";
    // Starting from 1990, Up, Up, Down gives 1991.
    QTest::newRow("year stepped") << "<Up>|<Up>|<Down>" << QDate(1991, 7, 14) << "";
    // Tab moves focus to the month, and each Down moves it one month later: July to September.
    QTest::newRow("month stepped") << "<Tab>|<Down>|<Down>" << QDate(1990, 9, 14) << "";
    // Typing "Mar" picks March; Enter then moves focus to the days without closing the picker.
    QTest::newRow("month typed, Enter stays open") << "<Tab>|Mar|<Enter>" << QDate(1990, 3, 14) << "";
    QTest::newRow("year and month, then OK")
        << "1961|<Tab>|Feb|<Enter>|<Enter>" << QDate(1961, 2, 14) << "1961-02-14";
}

// Return on the date field opens the picker with focus in its year field. Each key goes to
// whichever widget has focus at that moment, so focus moves such as Tab and Enter take part in the
// trace.
void TestClientDialogs::datePickerReachesABirthYearFromTheKeyboard()
{
    QFETCH(QString, keys);
    QFETCH(QDate, shown);
    QFETCH(QString, field);
    Client client;
    client.name = QStringLiteral("Ann");
    client.mobile = QStringLiteral("1");
    client.dob = QStringLiteral("1990-07-14");
    EditClientDialog dialog(client, m_fixture.root.get());
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* dob = dialog.form()->dobField();
    dob->setFocus();
    QTest::keyClick(dob, Qt::Key_Return);
    // A QPointer becomes null when the picker is destroyed, which tells whether it has closed.
    QPointer<DatePickerDialog> picker = dialog.form()->findChild<DatePickerDialog*>();
    QVERIFY(picker);
    QVERIFY(QTest::qWaitForWindowExposed(picker));
    QTRY_COMPARE(QApplication::focusWidget(), picker->yearField());

    for (const QString& key : keys.split(u'|')) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target);
        if (key == QLatin1String("<Enter>"))
            QTest::keyClick(target, Qt::Key_Return);
        else if (key == QLatin1String("<Up>"))
            QTest::keyClick(target, Qt::Key_Up);
        else if (key == QLatin1String("<Down>"))
            QTest::keyClick(target, Qt::Key_Down);
        else if (key == QLatin1String("<Tab>"))
            QTest::keyClick(target, Qt::Key_Tab);
        else
            QTest::keyClicks(target, key);
        // Stops sending keys once a row that expects the picker to close sees it gone, since there
        // is nothing left to type into.
        if (!field.isEmpty() && !picker)
            break;
    }
    if (field.isEmpty()) {
        QVERIFY(picker && picker->isVisible());
        QCOMPARE(picker->selectedDate(), shown);
        QCOMPARE(picker->findChild<QLabel*>(QStringLiteral("dobPickedDate"))->text(),
                 DatePickerDialog::format(shown));
        // While the picker is open the form's field keeps the stored date.
        QCOMPARE(dob->text(), QStringLiteral("1990-07-14"));
        if (keys.endsWith(QLatin1String("<Enter>"))) // Enter in the year or month moves on to the days
            QCOMPARE(QApplication::focusWidget(),
                     picker->calendar()->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")));
        if (QLatin1String(QTest::currentDataTag()) == QLatin1String("typed year"))
            saveSnapshot(picker, QStringLiteral("date_picker_typed_year"));
    } else {
        // The picker may be destroyed only after the event loop runs, so the check waits for it.
        QTRY_VERIFY(!picker);
        QCOMPARE(dob->text(), field);
    }
}

// Creates a QApplication, since the dialogs are real widgets.
QTEST_MAIN(TestClientDialogs)
#include "tst_client_dialogs.moc"
