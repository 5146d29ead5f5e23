// The template selector in a form over a real local server: only SMS templates are offered, one field per
// placeholder with its starting value, the message rewritten at every keystroke (repeated and chained
// placeholders), "Custom" empties the message, and a failed load leaves only "Custom".
#include "templates/template_session.h"

#include "support/accessibility_audit.h"
#include "widgets/sms_length_counter.h"
#include "widgets/template_dropdown.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

namespace {
// The one path the test server answers; every request to it is counted.
const QString kList = QStringLiteral("/api/templates");

// Eight templates of mixed types: only those typed exactly "SMS" are offered, so ids 1, 3, 5, 6
// and 8 appear, while id 7 with a lower-case type is left out.
QByteArray templatesJson()
{
    return R"([
 {"id":1,"user_id":1,"type":"SMS","name":"Reminder","message":"Hi {{client_name}}, see {{tiny_url}}"},
 {"id":2,"user_id":1,"type":"Email","name":"Newsletter","message":"News {{client_name}}",
  "subject":"News","html_body":"<p>News</p>"},
 {"id":3,"user_id":1,"type":"SMS","name":"Twice","message":"{{code}} is your code. Again: {{code}}"},
 {"id":4,"user_id":1,"type":"WhatsApp","name":"Chat","message":"*Hi* {{client_name}}"},
 {"id":5,"user_id":1,"type":"SMS","name":"From us","message":"{{business_name}} thanks {{client_name}}"},
 {"id":6,"user_id":1,"type":"SMS","name":"Plain","message":"No placeholders here"},
 {"id":7,"user_id":1,"type":"sms","name":"Lower case type","message":"x"},
 {"id":8,"user_id":1,"type":"SMS","name":"Odd names","message":"{{first name}} {{#items}}{{/items}}"}
])";
}

// The signed-in user's name is what the business-name placeholder starts with in the "From us"
// row.
User signedIn()
{
    const QJsonObject json{{"id", 1},
                           {"name", "Bella Salon"},
                           {"email", "bella@salon.test"},
                           {"user_type", "user"},
                           {"created_at", "2026-03-05T14:07:09Z"},
                           {"updated_at", "2026-03-06T08:00:00Z"}};
    return User::fromJson(json);
}

// A send form as the SMS dialogs build it: the selector, the "Message" field and its counter.
struct SmsForm
{
    QWidget* widget = nullptr;
    TemplateDropdown* dropdown = nullptr;
    QPlainTextEdit* message = nullptr;
};

// The selector is given the message field it writes into and the optional client name; root must
// already have a layout, because the form is added to it.
SmsForm buildForm(QWidget* root, std::optional<QString> clientName)
{
    SmsForm form;
    form.widget = new QWidget(root);
    form.widget->setObjectName(QStringLiteral("smsForm"));
    form.message = new QPlainTextEdit(form.widget);
    form.message->setAccessibleName(QStringLiteral("Message"));
    form.message->setFixedHeight(110);
    form.dropdown = new TemplateDropdown(form.message, std::move(clientName), form.widget);
    auto* counter = new SmsLengthCounter(form.widget);
    counter->follow(form.message);
    auto* layout = new QVBoxLayout(form.widget);
    layout->addWidget(form.dropdown);
    layout->addWidget(new QLabel(QStringLiteral("Message"), form.widget));
    layout->addWidget(form.message);
    layout->addWidget(counter);
    layout->addStretch();
    root->layout()->addWidget(form.widget);
    return form;
}
} // namespace

class TestTemplateDropdown : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void offersOnlySmsTemplates();
    void fieldsAndMessage_data();
    void fieldsAndMessage();
    void everyKeystrokeRewritesTheMessage();
    void customEmptiesTheMessage();
    void anotherTemplateDiscardsTheFields();
    void failedLoadOffersOnlyCustom();
    void loadsWhenFirstShown();
    void everyControlHasAName();

private:
    SmsForm showForm(std::optional<QString> clientName = std::nullopt, bool signedInUser = true);
    void choose(TemplateDropdown* dropdown, const QString& name);
    QStringList fieldLabels(TemplateDropdown* dropdown) const;
    // Counts every request the server has recorded, whatever its path.
    int requestsTo() const { return int(m_server->requests().size()); }

    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<TemplateSession> m_session;
};

// Each test gets a new session and server; the default reply is the template list, which a test
// can replace before showing a form.
void TestTemplateDropdown::init()
{
    m_session = std::make_unique<TemplateSession>();
    m_server = std::make_unique<TestHttpServer>();
    m_server->reply(kList, 200, templatesJson());
}

// The session is stopped and destroyed before the server it was started against.
void TestTemplateDropdown::cleanup()
{
    m_session->stop();
    m_session.reset();
    m_server.reset();
}

// A failed exposure only warns, so the later QTRY checks are the ones that report the failure.
SmsForm TestTemplateDropdown::showForm(std::optional<QString> clientName, bool signedInUser)
{
    m_session->start(*m_server, signedInUser ? std::optional<User>(signedIn()) : std::nullopt);
    SmsForm form = buildForm(m_session->root.get(), std::move(clientName));
    m_session->root->show();
    if (!QTest::qWaitForWindowExposed(m_session->root.get()))
        qWarning() << "form not exposed";
    return form;
}

// Chooses the item as a user does: opens the list and clicks the entry.
void TestTemplateDropdown::choose(TemplateDropdown* dropdown, const QString& name)
{
    // The entry must exist; the popup is opened and awaited, then scrolled so the entry is on
    // screen before its centre is clicked.
    QComboBox* combo = dropdown->comboBox();
    const int index = combo->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex item = combo->model()->index(index, 0);
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    // Waiting for the popup to close makes sure the choice has been committed before the current
    // text is checked.
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(combo->currentText(), name);
}

// Gives "LABEL=value" for each placeholder in the selector's order, or "?" when a name has no
// field, so a missing field shows up in the comparison.
QStringList TestTemplateDropdown::fieldLabels(TemplateDropdown* dropdown) const
{
    QStringList labels;
    for (const QString& name : dropdown->placeholderNames()) {
        QLineEdit* field = dropdown->placeholderField(name);
        labels.append(field ? field->accessibleName() + QLatin1Char('=') + field->text()
                            : QStringLiteral("?"));
    }
    return labels;
}

void TestTemplateDropdown::offersOnlySmsTemplates()
{
    SmsForm form = showForm();
    QComboBox* combo = form.dropdown->comboBox();
    QTRY_COMPARE(combo->count(), 6);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    // "Custom" comes first, then the SMS templates in the order the server sent them.
    QCOMPARE(items, (QStringList{"Custom", "Reminder", "Twice", "From us", "Plain", "Odd names"}));
    QCOMPARE(combo->currentText(), QStringLiteral("Custom"));
    QCOMPARE(form.dropdown->selectedId(), std::nullopt);
    QVERIFY(form.dropdown->placeholderNames().isEmpty());
    QCOMPARE(requestsTo(), 1);
}

// For Reminder with no client name, CLIENT NAME starts as "customer" and TINY URL starts empty, so
// the message reads "Hi customer, see "; the labels are the placeholder names upper-cased, with
// underscores turned into spaces.
void TestTemplateDropdown::fieldsAndMessage_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("clientName"); // "-" for none
    QTest::addColumn<QStringList>("typed");  // "LABEL=text" typed into a field, in turn
    QTest::addColumn<QStringList>("fields"); // "LABEL=value" afterwards, in order
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("id");

    QTest::newRow("customer and an empty link")
        << "Reminder"
        << "-" << QStringList{} << QStringList{"CLIENT NAME=customer", "TINY URL="} << "Hi customer, see "
        << "1";
    QTest::newRow("the form's client name")
        << "Reminder"
        << "Ann Lee" << QStringList{} << QStringList{"CLIENT NAME=Ann Lee", "TINY URL="} << "Hi Ann Lee, see "
        << "1";
    QTest::newRow("typed link") << "Reminder"
                                << "-" << QStringList{"TINY URL=t.co/x"}
                                << QStringList{"CLIENT NAME=customer", "TINY URL=t.co/x"}
                                << "Hi customer, see t.co/x"
                                << "1";
    // The typed text is added after the starting value, so CLIENT NAME holds
    // "customer{{tiny_url}}"; the message fills client_name first and tiny_url after it, so the
    // placeholder inside the name is replaced too.
    QTest::newRow("chained placeholder filled when its turn comes")
        << "Reminder"
        << "-" << QStringList{"CLIENT NAME={{tiny_url}}", "TINY URL=t.co/x"}
        << QStringList{"CLIENT NAME=customer{{tiny_url}}", "TINY URL=t.co/x"}
        << "Hi customert.co/x, see t.co/x"
        << "1";
    QTest::newRow("repeated placeholder: one field, both filled")
        << "Twice"
        << "-" << QStringList{"CODE=4711"} << QStringList{"CODE=4711"} << "4711 is your code. Again: 4711"
        << "3";
    QTest::newRow("business name from the signed-in user")
        << "From us"
        << "Ann" << QStringList{} << QStringList{"BUSINESS NAME=Bella Salon", "CLIENT NAME=Ann"}
        << "Bella Salon thanks Ann"
        << "5";
    QTest::newRow("no placeholders: the message as it is")
        << "Plain"
        << "-" << QStringList{} << QStringList{} << "No placeholders here"
        << "6";
    // Names with a space or a section marker each get an ordinary field; left empty, they vanish
    // from the message, which leaves "Jo ".
    QTest::newRow("names with spaces and section markers")
        << "Odd names"
        << "-" << QStringList{"FIRST NAME=Jo"} << QStringList{"FIRST NAME=Jo", "#ITEMS=", "/ITEMS="} << "Jo "
        << "8";
}

void TestTemplateDropdown::fieldsAndMessage()
{
    QFETCH(QString, choice);
    QFETCH(QString, clientName);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, fields);
    QFETCH(QString, message);
    QFETCH(QString, id);

    SmsForm form =
        showForm(clientName == QLatin1String("-") ? std::nullopt : std::optional<QString>(clientName));
    QTRY_COMPARE(form.dropdown->comboBox()->count(), 6);
    // Earlier text in the message shows that choosing a template replaces it.
    form.message->setPlainText(QStringLiteral("typed by the user before"));
    choose(form.dropdown, choice);
    QCOMPARE(form.dropdown->selectedId(), std::optional<QString>(id));
    for (const QString& entry : typed) {
        const QString label = entry.section(QLatin1Char('='), 0, 0);
        const QString text = entry.section(QLatin1Char('='), 1);
        QLineEdit* field = nullptr;
        // Fields are found by their accessible name, the label shown above them.
        for (const QString& name : form.dropdown->placeholderNames()) {
            if (form.dropdown->placeholderField(name)->accessibleName() == label)
                field = form.dropdown->placeholderField(name);
        }
        QVERIFY2(field, qPrintable(label));
        field->setFocus();
        // Moves the cursor to the end without selecting, so typing adds to the starting value
        // instead of replacing it.
        field->end(false);
        QTest::keyClicks(field, text);
    }
    QCOMPARE(fieldLabels(form.dropdown), fields);
    QCOMPARE(form.message->toPlainText(), message);
    // Each field is shown with its label over it.
    for (const QString& name : form.dropdown->placeholderNames())
        QVERIFY(form.dropdown->placeholderField(name)->isVisible());
    // Spaces and colons in the data tag become underscores in the snapshot name.
    saveTemplateSnapshot(m_session->root.get(), QStringLiteral("template_dropdown_") +
                                                    QString::fromLatin1(QTest::currentDataTag())
                                                        .replace(QLatin1Char(' '), QLatin1Char('_'))
                                                        .replace(QLatin1Char(':'), QLatin1Char('_')));
}

void TestTemplateDropdown::everyKeystrokeRewritesTheMessage()
{
    SmsForm form = showForm();
    QTRY_COMPARE(form.dropdown->comboBox()->count(), 6);
    choose(form.dropdown, QStringLiteral("Reminder"));
    QLineEdit* link = form.dropdown->placeholderField(QStringLiteral("tiny_url"));
    QVERIFY(link);
    link->setFocus();
    QString typed;
    // All the characters are ASCII, so toLatin1 gives the key to press.
    for (const QChar c : QStringLiteral("t.co/ab")) {
        QTest::keyClick(link, c.toLatin1());
        typed.append(c);
        // Checked after every key press, not only at the end, so the message must follow each
        // keystroke.
        QCOMPARE(form.message->toPlainText(), QStringLiteral("Hi customer, see ") + typed);
    }
    QTest::keyClick(link, Qt::Key_Backspace);
    QCOMPARE(form.message->toPlainText(), QStringLiteral("Hi customer, see t.co/a"));
    // Typing in the message itself is overwritten by the next change of a field.
    form.message->setPlainText(QStringLiteral("my own words"));
    QTest::keyClick(link, 'Z');
    QCOMPARE(form.message->toPlainText(), QStringLiteral("Hi customer, see t.co/aZ"));
}

void TestTemplateDropdown::customEmptiesTheMessage()
{
    SmsForm form = showForm();
    QTRY_COMPARE(form.dropdown->comboBox()->count(), 6);
    choose(form.dropdown, QStringLiteral("Reminder"));
    QCOMPARE(form.message->toPlainText(), QStringLiteral("Hi customer, see "));
    choose(form.dropdown, QStringLiteral("Custom"));
    QCOMPARE(form.message->toPlainText(), QString());
    QCOMPARE(form.dropdown->selectedId(), std::nullopt);
    QVERIFY(form.dropdown->placeholderNames().isEmpty());
    // Fields carry the object name "placeholderField"; none may be left as hidden children.
    QVERIFY(form.dropdown->findChildren<QLineEdit*>(QStringLiteral("placeholderField")).isEmpty());
    // With "Custom" the message is the user's own.
    QTest::keyClicks(form.message, QStringLiteral("free text"));
    QCOMPARE(form.message->toPlainText(), QStringLiteral("free text"));
}

void TestTemplateDropdown::anotherTemplateDiscardsTheFields()
{
    SmsForm form = showForm();
    QTRY_COMPARE(form.dropdown->comboBox()->count(), 6);
    choose(form.dropdown, QStringLiteral("Reminder"));
    QLineEdit* link = form.dropdown->placeholderField(QStringLiteral("tiny_url"));
    link->setFocus();
    QTest::keyClicks(link, QStringLiteral("t.co/x"));
    choose(form.dropdown, QStringLiteral("Twice"));
    QCOMPARE(form.dropdown->placeholderNames(), QStringList{QStringLiteral("code")});
    QCOMPARE(form.dropdown->findChildren<QLineEdit*>(QStringLiteral("placeholderField")).size(), 1);
    // Both uses of code are still empty, so both drop out of the message.
    QCOMPARE(form.message->toPlainText(), QStringLiteral(" is your code. Again: "));
    // Back to the first template: its fields start again from their starting values.
    choose(form.dropdown, QStringLiteral("Reminder"));
    QCOMPARE(fieldLabels(form.dropdown), (QStringList{"CLIENT NAME=customer", "TINY URL="}));
    // Focus must not stay on a field that was removed or hidden.
    QVERIFY(QApplication::focusWidget() == nullptr || QApplication::focusWidget()->isVisible());
}

void TestTemplateDropdown::failedLoadOffersOnlyCustom()
{
    // Set before the form is shown, so the first and only load fails.
    m_server->reply(kList, 500, R"({"message":"down"})");
    SmsForm form = showForm(std::nullopt, false);
    QTRY_COMPARE(requestsTo(), 1);
    // The wait gives a late update time to change the list before the count is checked.
    QTest::qWait(200);
    QCOMPARE(form.dropdown->comboBox()->count(), 1);
    QCOMPARE(form.dropdown->comboBox()->itemText(0), QStringLiteral("Custom"));
    // The form still works as a plain message form.
    QTest::keyClicks(form.message, QStringLiteral("hello"));
    QCOMPARE(form.message->toPlainText(), QStringLiteral("hello"));
}

// Without a show there is no request; hiding and showing the form again does not load a second
// time.
void TestTemplateDropdown::loadsWhenFirstShown()
{
    m_session->start(*m_server, std::nullopt);
    SmsForm form = buildForm(m_session->root.get(), std::nullopt);
    QTest::qWait(100);
    QCOMPARE(requestsTo(), 0);
    m_session->root->show();
    QTRY_COMPARE(form.dropdown->comboBox()->count(), 6);
    form.widget->hide();
    form.widget->show();
    QTest::qWait(100);
    QCOMPARE(requestsTo(), 1);
    // No user stored: the business name starts empty.
    choose(form.dropdown, QStringLiteral("From us"));
    // With no user stored, the business name starts empty while the client name still falls back
    // to "customer".
    QCOMPARE(fieldLabels(form.dropdown), (QStringList{"BUSINESS NAME=", "CLIENT NAME=customer"}));
    QCOMPARE(form.message->toPlainText(), QStringLiteral(" thanks customer"));
}

void TestTemplateDropdown::everyControlHasAName()
{
    SmsForm form = showForm();
    QTRY_COMPARE(form.dropdown->comboBox()->count(), 6);
    choose(form.dropdown, QStringLiteral("From us"));
    QCOMPARE(form.dropdown->comboBox()->accessibleName(), QStringLiteral("Template"));
    // Every control in the form, including each placeholder field, must carry an accessible name.
    QCOMPARE(controlsWithoutAccessibleName(form.widget), QStringList());
    // Tab goes from the drop-down through the fields in order.
    form.dropdown->comboBox()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), form.dropdown->comboBox());
    // Tab moves from the drop-down through the fields in placeholder order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.dropdown->placeholderField(QStringLiteral("business_name")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.dropdown->placeholderField(QStringLiteral("client_name")));
    saveTemplateSnapshot(m_session->root.get(), QStringLiteral("template_dropdown_form"));
}

QTEST_MAIN(TestTemplateDropdown)
#include "tst_template_dropdown.moc"
