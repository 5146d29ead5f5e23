// The recipient picker of the SMS forms: which typed texts are phone numbers, the "Add Number" and clear
// buttons, Enter adding any trimmed text, "already added" for a number given twice, the suggestions and
// the chips with their remove buttons.
#include "core/phone_number.h"
#include "widgets/message_bar.h"
#include "widgets/recipient_chip.h"
#include "widgets/recipient_picker.h"

#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {
// Builds a client with only a name and a mobile; the id keeps its default.
Client client(const QString& name, const QString& mobile)
{
    Client c;
    c.name = name;
    c.mobile = mobile;
    return c;
}

// Labels come in the picker's chip order, so the comparisons also check the order in which
// recipients were added.
QStringList chipLabels(const RecipientPicker* picker)
{
    QStringList labels;
    for (const RecipientChip* chip : picker->chips())
        labels.append(chip->label());
    return labels;
}
} // namespace

class TestRecipientPicker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void phoneNumberExpression_data();
    void phoneNumberExpression();
    void addNumberButtonOnlyForNumbers_data();
    void addNumberButtonOnlyForNumbers();
    void enterAddsTheTrimmedTextUnchecked_data();
    void enterAddsTheTrimmedTextUnchecked();
    void numberGivenTwiceIsAlreadyAdded();
    void pickedClientWhoseNumberWasTyped();
    void suggestionsFilterByNameOrNumber_data();
    void suggestionsFilterByNameOrNumber();
    void clearEmptiesAndHides();
    void chipsRemoveTheirRecipient();

private:
    // No bar or a hidden bar both read as no message, which lets a test hide an earlier message
    // before checking for a new one.
    QString message() const
    {
        MessageBar* bar = MessageBar::current(m_picker);
        return bar && bar->isVisible() ? bar->text() : QString();
    }
    // Puts the whole text in at once with setText, after focusing the field; each call replaces
    // the text rather than adding to it.
    void type(const QString& text)
    {
        m_picker->searchField()->setFocus();
        m_picker->searchField()->setText(text);
    }

    // The picker is a child of m_root, so resetting m_root in cleanup deletes both and each test
    // starts from a new picker.
    std::unique_ptr<QWidget> m_root;
    RecipientPicker* m_picker = nullptr;
};

// Three clients, two stored with a leading plus and one without; the tests that filter suggestions
// depend on that difference.
void TestRecipientPicker::init()
{
    m_root = std::make_unique<QWidget>();
    m_root->resize(480, 600);
    auto* layout = new QVBoxLayout(m_root.get());
    m_picker = new RecipientPicker(m_root.get());
    layout->addWidget(m_picker);
    layout->addStretch();
    m_picker->setClients({client("Alice Brown", "+61400000001"), client("Bob Stone", "0400000002"),
                          client("Carol Alison", "+61400000003")});
    m_root->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));
}

void TestRecipientPicker::cleanup()
{
    m_root.reset();
}

// Taken together the rows give the rule: at most one plus, only at the start, followed by one or
// more ASCII digits and nothing else, so spaces, separators, surrounding whitespace and non-ASCII
// digits all fail.
void TestRecipientPicker::phoneNumberExpression_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("digits") << "0400000002" << true;
    QTest::newRow("plus and digits") << "+61400000001" << true;
    QTest::newRow("one digit") << "7" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("plus alone") << "+" << false;
    QTest::newRow("two plus signs") << "++61" << false;
    QTest::newRow("plus inside") << "61+400" << false;
    QTest::newRow("space inside") << "0400 000 002" << false;
    QTest::newRow("dash inside") << "0400-000-002" << false;
    QTest::newRow("brackets") << "(02)12345678" << false;
    QTest::newRow("leading space") << " 0400000002" << false;
    QTest::newRow("trailing space") << "0400000002 " << false;
    QTest::newRow("trailing line break") << "0400000002\n" << false;
    QTest::newRow("letters") << "0400abc" << false;
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662\u0663") << false;
    QTest::newRow("full-width digits") << QString::fromUtf8("\uFF11\uFF12") << false;
}

void TestRecipientPicker::phoneNumberExpression()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(isPhoneNumber(text), valid);
}

// The add button follows isPhoneNumber, while the clear button shows for any non-empty text.
void TestRecipientPicker::addNumberButtonOnlyForNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("addShown");
    QTest::addColumn<bool>("clearShown");
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("plus and digits") << "+61400000009" << true << true;
    QTest::newRow("digits with a space") << "0400 000" << false << true;
    QTest::newRow("digits with a dash") << "0400-000" << false << true;
    QTest::newRow("a name") << "ali" << false << true;
}

void TestRecipientPicker::addNumberButtonOnlyForNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, addShown);
    QFETCH(bool, clearShown);
    type(text);
    QCOMPARE(m_picker->addNumberButton()->isVisible(), addShown);
    QCOMPARE(m_picker->clearButton()->isVisible(), clearShown);
    QCOMPARE(m_picker->addNumberButton()->accessibleName(), QStringLiteral("Add Number"));
    QCOMPARE(m_picker->addNumberButton()->toolTip(), QStringLiteral("Add Number"));
    // A click adds the text unchanged, labels it "New", empties the search and hides the
    // suggestions.
    if (addShown) {
        QTest::mouseClick(m_picker->addNumberButton(), Qt::LeftButton);
        QCOMPARE(m_picker->numbers(), QStringList{text});
        QCOMPARE(m_picker->displayName(text), QStringLiteral("New"));
        QCOMPARE(m_picker->searchField()->text(), QString());
        QVERIFY(!m_picker->suggestions()->isVisible());
    }
}

// Enter trims the text and adds it without checking it as a phone number; text that is only spaces
// adds nothing.
void TestRecipientPicker::enterAddsTheTrimmedTextUnchecked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("added");
    QTest::newRow("digits with a dash") << "0400-000-002" << QStringList{"0400-000-002"};
    QTest::newRow("spaces around") << "  +61400000009 " << QStringList{"+61400000009"};
    QTest::newRow("only spaces") << "   " << QStringList{};
    QTest::newRow("any text") << "call me" << QStringList{"call me"};
}

void TestRecipientPicker::enterAddsTheTrimmedTextUnchecked()
{
    QFETCH(QString, text);
    QFETCH(QStringList, added);
    type(text);
    // The spy starts after typing, so it counts only what the Enter key causes: one signal when a
    // recipient is added, none otherwise.
    QSignalSpy changed(m_picker, &RecipientPicker::recipientsChanged);
    QTest::keyClick(m_picker->searchField(), Qt::Key_Return);
    QCOMPARE(m_picker->numbers(), added);
    QCOMPARE(changed.size(), added.size());
    // When nothing is added the field keeps exactly what was typed, spaces included.
    QCOMPARE(m_picker->searchField()->text(), added.isEmpty() ? text : QString());
    if (!added.isEmpty()) {
        QCOMPARE(m_picker->firstDisplayName(), std::optional<QString>(QStringLiteral("New")));
        QCOMPARE(chipLabels(m_picker), QStringList{"New (" + added.first() + ")"});
    } else {
        QCOMPARE(m_picker->firstDisplayName(), std::nullopt);
        QVERIFY(m_picker->chips().isEmpty());
    }
}

// The number is added first with Enter and then again with the button; the second attempt is
// refused with a message that names the number.
void TestRecipientPicker::numberGivenTwiceIsAlreadyAdded()
{
    type("+61400000009");
    QTest::keyClick(m_picker->searchField(), Qt::Key_Return);
    type("+61400000009");
    QTest::mouseClick(m_picker->addNumberButton(), Qt::LeftButton);
    QCOMPARE(message(), QStringLiteral("+61400000009 already added"));
    // The text stays for correcting; one chip.
    QCOMPARE(m_picker->searchField()->text(), QStringLiteral("+61400000009"));
    QCOMPARE(chipLabels(m_picker), QStringList{"New (+61400000009)"});
    // Enter on the same number, with spaces around, says the same.
    MessageBar::current(m_picker)->hide();
    // The leading space shows that the duplicate check compares the trimmed text.
    type(" +61400000009");
    QTest::keyClick(m_picker->searchField(), Qt::Key_Return);
    QCOMPARE(message(), QStringLiteral("+61400000009 already added"));
    QCOMPARE(m_picker->numbers(), QStringList{"+61400000009"});
}

// A typed number that matches a client's mobile counts as the same recipient, so picking that
// client is refused and the chip keeps its "New" label.
void TestRecipientPicker::pickedClientWhoseNumberWasTyped()
{
    type("0400000002");
    QTest::keyClick(m_picker->searchField(), Qt::Key_Return);
    type("bob");
    QVERIFY(m_picker->suggestions()->isVisible());
    QCOMPARE(m_picker->suggestions()->model()->rowCount(), 1);
    m_picker->pickClient(0);
    QCOMPARE(message(), QStringLiteral("0400000002 already added"));
    QCOMPARE(chipLabels(m_picker), QStringList{"New (0400000002)"});
    // A pick always empties the search and hides the suggestions.
    QCOMPARE(m_picker->searchField()->text(), QString());
    QVERIFY(!m_picker->suggestions()->isVisible());

    type("alice");
    // visualRect is in viewport coordinates, so the click goes to the viewport at the row's
    // centre.
    const QRect row = m_picker->suggestions()->visualRect(m_picker->suggestions()->model()->index(0, 0));
    QTest::mouseClick(m_picker->suggestions()->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(chipLabels(m_picker), QStringList({"New (0400000002)", "Alice Brown (+61400000001)"}));
    // The first display name comes from the first recipient added, which is still the typed
    // number.
    QCOMPARE(m_picker->firstDisplayName(), std::optional<QString>(QStringLiteral("New")));
}

// Matching ignores case on names and looks for a substring in numbers; "+614" leaves out the
// client stored without a plus, so numbers are compared as stored, and "0000" matches all three
// because each number has four zeros in a row.
void TestRecipientPicker::suggestionsFilterByNameOrNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("name in another case") << "ALI" << QStringList{"Alice Brown", "Carol Alison"};
    QTest::newRow("part of a number") << "0000" << QStringList{"Alice Brown", "Bob Stone", "Carol Alison"};
    QTest::newRow("number with plus") << "+614" << QStringList{"Alice Brown", "Carol Alison"};
    QTest::newRow("no match") << "zed" << QStringList{};
}

void TestRecipientPicker::suggestionsFilterByNameOrNumber()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    type(text);
    QAbstractItemModel* model = m_picker->suggestions()->model();
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names.append(model->index(row, 0).data().toString().section(u'\n', 0, 0));
    QCOMPARE(names, shown);
    QCOMPARE(m_picker->suggestions()->isVisible(), !shown.isEmpty());
    // The list is checked to stay at most 200 pixels high.
    QVERIFY(m_picker->suggestions()->height() <= 200);
}

void TestRecipientPicker::clearEmptiesAndHides()
{
    // A click on the empty field opens the suggestions with no query typed.
    QTest::mouseClick(m_picker->searchField(), Qt::LeftButton);
    QVERIFY(m_picker->suggestionsShown());
    QCOMPARE(m_picker->suggestions()->model()->rowCount(), 3); // an empty query keeps every client
    QVERIFY(m_picker->suggestions()->isVisible());
    type("car");
    QTest::mouseClick(m_picker->clearButton(), Qt::LeftButton);
    QCOMPARE(m_picker->searchField()->text(), QString());
    QVERIFY(!m_picker->suggestionsShown());
    QVERIFY(!m_picker->suggestions()->isVisible());
    QVERIFY(!m_picker->clearButton()->isVisible());
}

void TestRecipientPicker::chipsRemoveTheirRecipient()
{
    // Three numbers are added in turn with Enter.
    for (const char* number : {"+611", "+612", "+613"}) {
        type(QString::fromLatin1(number));
        QTest::keyClick(m_picker->searchField(), Qt::Key_Return);
    }
    QCOMPARE(m_picker->chips().size(), 3);
    QToolButton* remove = m_picker->chips().at(1)->removeButton();
    QCOMPARE(remove->accessibleName(), QStringLiteral("Remove +612"));
    QTest::mouseClick(remove, Qt::LeftButton);
    // QTRY lets the removal finish after the click returns.
    QTRY_COMPARE(m_picker->numbers(), QStringList({"+611", "+613"}));
    QCOMPARE(chipLabels(m_picker), QStringList({"New (+611)", "New (+613)"}));
    QVERIFY(m_picker->findChild<QLabel*>("selectedRecipientsHeading")->isVisible());
    // After a removal the remaining chips move up, so index 0 is now the first one left.
    QTest::mouseClick(m_picker->chips().at(0)->removeButton(), Qt::LeftButton);
    QTRY_COMPARE(m_picker->numbers(), QStringList{"+613"});
    QTest::mouseClick(m_picker->chips().at(0)->removeButton(), Qt::LeftButton);
    QTRY_VERIFY(m_picker->numbers().isEmpty());
    // The heading shows while any chip remains and hides once the last one is removed.
    QVERIFY(!m_picker->findChild<QLabel*>("selectedRecipientsHeading")->isVisible());
}

QTEST_MAIN(TestRecipientPicker)
#include "tst_recipient_picker.moc"
