// What assistive technology reads and can do, through QAccessible as the AT-SPI bridge sees it: the webhook
// token and a device's API key are read-only text fields holding the value, a dashboard card is a button
// whose press runs its action, the check lists check and uncheck through Qt's accessible "Toggle", and a
// drop-down is named by its label whatever it shows.
#include "gateway/gateway_session.h"

#include "blocs/api_settings/api_token_state.h"
#include "views/api_settings/webhook_token_card.h"
#include "views/campaigns/member_check_list.h"
#include "views/campaigns/member_check_list_model.h"
#include "views/campaigns/status_filter_box.h"
#include "views/clients/campaign_selection_view.h"
#include "views/dashboard/stat_card.h"
#include "views/gateway/api_key_dialog.h"
#include "views/gateway/api_key_text.h"
#include "widgets/combo_box_accessible.h"
#include "widgets/field_combo_box.h"
#include "widgets/palette.h"
#include "widgets/value_field.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {
// Returns the interface QAccessible builds for the object through its installed factories;
// QAccessible keeps and caches it, so the tests never delete what they get back.
QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// A check list with its rows and what the screen keeps as checked.
struct CheckListUnderTest
{
    // Owns the top-level widget the test shows; view points into that widget tree and is not owned
    // on its own.
    std::unique_ptr<QWidget> owner;
    // For memberList this is the same object as owner; for campaignChoice it is the list that
    // selection->list() returns.
    QListView* view = nullptr;
    // Reads the checked state kept outside the view, so tests can compare it with the model's
    // check mark and the view's selection.
    std::function<bool(int row)> isChecked; // as the dialog's selection holds it
    std::function<void(int row)> click;     // what a mouse click on the row does
};

// Builds a MemberCheckList with three rows whose ids are 1, 2 and 3 in row order, wired so that
// each toggle is recorded and then written back.
CheckListUnderTest memberList()
{
    // The campaign dialogs' contract: a toggle asks (checkToggled), the dialog decides and writes back.
    auto* list = new MemberCheckList(QStringLiteral("Clients"), 300, true, nullptr);
    // Shared so that the slot and the isChecked lambda use one set, which stays alive as long as
    // either copy of it exists.
    auto checked = std::make_shared<QSet<qint64>>();
    // The list is the context object, so the connection ends when the list is destroyed. The slot
    // records the id first, then calls setChecked, and the test's later checks on the model's
    // check state depend on that write-back.
    QObject::connect(list, &MemberCheckList::checkToggled, list, [list, checked](qint64 id, bool on) {
        if (on)
            checked->insert(id);
        else
            checked->remove(id);
        list->setChecked(id, on);
    });
    // Row r gets id r + 1, for example row 1 is "Ben" with id 2.
    list->setRows({{1, QStringLiteral("Ana"), QStringLiteral("+1555"), {}, false},
                   {2, QStringLiteral("Ben"), QStringLiteral("+1556"), {}, false},
                   {3, QStringLiteral("Chiku"), QStringLiteral("+1557"), {}, false}});
    CheckListUnderTest test;
    test.owner.reset(list);
    test.view = list;
    test.isChecked = [list, checked](int row) {
        // Maps the row to its id through the model, then looks the id up in the shared set; row 1
        // gives id 2.
        return checked->contains(list->memberModel()->rowAt(row).id);
    };
    return test;
}

// Builds a CampaignSelectionView holding three campaigns with ids 7, 8 and 9, in that order.
CheckListUnderTest campaignChoice()
{
    auto* selection = new CampaignSelectionView;
    QList<Campaign> campaigns;
    // Structured bindings over pairs of int and const char*; each name is converted from Latin-1.
    for (const auto& [id, name] :
         {std::pair{7, "Spring Sale"}, std::pair{8, "VIP"}, std::pair{9, "Newsletter"}}) {
        Campaign campaign;
        campaign.id = id;
        campaign.name = QString::fromLatin1(name);
        campaigns.append(campaign);
    }
    selection->setCampaigns(campaigns);
    CheckListUnderTest test;
    test.owner.reset(selection);
    test.view = selection->list();
    // Assumes row r shows the campaign with id 7 + r, as the order above gives: row 2 is checked
    // when id 9 is selected.
    test.isChecked = [selection](int row) { return selection->choice().isSelected(7 + row); };
    return test;
}

// Reads the view's selection model, not the check state, for column 0 of the row, so a test can
// show that the two agree.
bool selected(QListView* view, int row)
{
    return view->selectionModel()->isSelected(view->model()->index(row, 0));
}
} // namespace

class TestAccessibleControls : public QObject
{
    Q_OBJECT

private slots:
    // Turns accessibility on before any test queries an interface.
    void initTestCase() { QAccessible::setActive(true); }

    void valuesAreReadOnlyFields_data();
    void valuesAreReadOnlyFields();
    void dashboardCardIsAButton();
    void cardWithoutActionOffersNoPress();
    void checkListToggles_data();
    void checkListToggles();
    void checkListSelectionFollowsChecks_data();
    void checkListSelectionFollowsChecks();
    void dropDownsAreNamedByTheirLabel_data();
    void dropDownsAreNamedByTheirLabel();
};

// The place column chooses which widget hosts the field. The token value holds "<b>", so the exact
// comparisons of Value and text show that the text is exposed as written, with no markup applied.
void TestAccessibleControls::valuesAreReadOnlyFields_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("webhook token") << "token"
                                   << "Webhook API token"
                                   << "whk_AbC-123_xyz <b>";
    QTest::newRow("api key dialog") << "apiKeyDialog"
                                    << "API Key"
                                    << "gw_5e0c9b7a61d2f3e4a5b6c7d8e9f0011";
    QTest::newRow("api key text") << "apiKeyText"
                                  << "API Key"
                                  << "gw_abc";
}

void TestAccessibleControls::valuesAreReadOnlyFields()
{
    QFETCH(QString, place);
    QFETCH(QString, name);
    QFETCH(QString, value);

    std::unique_ptr<QWidget> root;
    ValueField* field = nullptr;
    // The card renders a state that is not loading and carries the token; the field is then found
    // by its object name.
    if (place == QLatin1String("token")) {
        auto* card = new WebhookTokenCard;
        root.reset(card);
        ApiTokenState state;
        state.loading = false;
        state.token = value;
        card->render(state);
        field = card->findChild<ValueField*>(QStringLiteral("tokenText"));
    } else if (place == QLatin1String("apiKeyDialog")) {
        root.reset(new ApiKeyDialog(value, nullptr));
        field = root->findChild<ValueField*>(QStringLiteral("apiKeyText"));
    } else {
        // ApiKeyText is itself a ValueField, so root and field are the same widget.
        field = new ApiKeyText(value);
        root.reset(field);
    }
    QVERIFY(field);
    // Shown and exposed first, so that visibility and the accessible state are read from a live
    // window.
    root->show();
    QVERIFY(QTest::qWaitForWindowExposed(root.get()));
    QVERIFY(field->isVisible());
    QVERIFY(field->isReadOnly());

    QAccessibleInterface* iface = accessible(field);
    QVERIFY(iface);
    // The role is EditableText even though the field is read-only; only the readOnly flag in the
    // state marks the difference.
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QVERIFY(iface->state().readOnly);
    QVERIFY(iface->state().focusable);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Value), value);
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text);
    // characterCount counts UTF-16 units, like QString::size; these values are plain ASCII, so
    // "gw_abc" gives 6.
    QCOMPARE(text->characterCount(), int(value.size()));
    QCOMPARE(text->text(0, text->characterCount()), value);
    // Its actions move the focus to it; there is nothing to press or edit.
    QVERIFY(iface->actionInterface());
    // SetFocus must be offered and Press must not be, which matches the comment above.
    QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
    QVERIFY(!iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Selectable, and shown from its start in a monospace font.
    field->selectAll();
    QCOMPARE(field->selectedText(), value);
    // QFontInfo reports the font that was actually matched, not only the one requested.
    QVERIFY(QFontInfo(field->font()).fixedPitch());
    saveSnapshot(root.get(), QStringLiteral("value_field_") + place);
}

void TestAccessibleControls::dashboardCardIsAButton()
{
    // Counts how often the card's action runs; the lambda captures taps by reference, and taps
    // outlives the card in this scope.
    int taps = 0;
    StatCard card(
        QStringLiteral("Total Clients"), QStringLiteral("42"), QStringLiteral("All time"),
        QStringLiteral("people"), Palette::kBlue, [&taps] { ++taps; }, nullptr);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));

    QAccessibleInterface* iface = accessible(&card);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Total Clients"));
    // The description joins the value and the subtitle with a space: "42" and "All time" give "42
    // All time".
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("42 All time"));
    QVERIFY(iface->state().focusable);
    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Press must be the first action. value(0) returns an empty string for an empty list, so the
    // comparison fails there instead of crashing.
    QCOMPARE(actions->actionNames().value(0), QAccessibleActionInterface::pressAction());

    actions->doAction(QAccessibleActionInterface::pressAction());
    // A single accessible press runs the action once.
    QCOMPARE(taps, 1);
    // The keyboard and the mouse run the same action.
    card.setFocus();
    QTest::keyClick(&card, Qt::Key_Space);
    QTest::mouseClick(&card, Qt::LeftButton);
    // The key press and the mouse click each add one to the earlier press: 1 + 1 + 1 = 3.
    QCOMPARE(taps, 3);
}

void TestAccessibleControls::cardWithoutActionOffersNoPress()
{
    // Built with no subtitle (nullopt) and an empty callback, so the card has no action.
    StatCard card(QStringLiteral("Messages"), QStringLiteral("0"), std::nullopt, QStringLiteral("message"),
                  Palette::kBlue, {}, nullptr);
    QAccessibleInterface* iface = accessible(&card);
    QVERIFY(iface);
    // Asks only that the role is not Button; either no action interface at all or one without
    // Press passes the check below.
    QVERIFY(iface->role() != QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Messages"));
    QVERIFY(!iface->actionInterface() ||
            !iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

void TestAccessibleControls::checkListToggles_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("campaign member list") << "members";
    QTest::newRow("add-client campaign choice") << "campaigns";
}

void TestAccessibleControls::checkListToggles()
{
    QFETCH(QString, list);
    // Both builders give a three-row list, so the indices below fit either one.
    CheckListUnderTest test = list == QLatin1String("members") ? memberList() : campaignChoice();
    test.owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(test.owner.get()));

    QAccessibleInterface* table = accessible(test.view);
    QVERIFY(table);
    // One accessible child for each row of the single-column list.
    QCOMPARE(table->childCount(), 3);
    QAccessibleInterface* second = table->child(1);
    QVERIFY(second);
    QVERIFY(second->state().checkable);
    QVERIFY(!second->state().checked);
    QAccessibleActionInterface* actions = second->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));

    // Toggle checks the row: the screen's checked set, the model's check mark and the selection agree.
    actions->doAction(QAccessibleActionInterface::toggleAction());
    // Only the toggled row changes; row 0 stays unchecked.
    QVERIFY(test.isChecked(1));
    QVERIFY(!test.isChecked(0));
    // The check state is stored as an int and compared against Qt::Checked.
    QCOMPARE(test.view->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(table->child(1)->state().checked);
    QVERIFY(selected(test.view, 1));

    // A second row is toggled to show that checks build up: rows 1 and 2 are now both checked.
    actions = table->child(2)->actionInterface();
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(test.isChecked(2));

    // And again unchecks it.
    table->child(1)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!test.isChecked(1));
    QVERIFY(test.isChecked(2));
    QVERIFY(!table->child(1)->state().checked);
    // Unchecking row 1 removes it from the selection while row 2 stays selected, so the selection
    // follows the checked set row by row.
    QVERIFY(!selected(test.view, 1));
    QVERIFY(selected(test.view, 2));
}

void TestAccessibleControls::checkListSelectionFollowsChecks_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("campaign member list") << "members";
    QTest::newRow("add-client campaign choice") << "campaigns";
}

void TestAccessibleControls::checkListSelectionFollowsChecks()
{
    QFETCH(QString, list);
    // Picks the builder and also the "Select All" path used further down.
    const bool members = list == QLatin1String("members");
    CheckListUnderTest test = members ? memberList() : campaignChoice();
    test.owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(test.owner.get()));
    QListView* view = test.view;

    // A click on a row checks it; the selection follows, and the mouse selects nothing by itself.
    const QRect first = view->visualRect(view->model()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.center());
    QVERIFY(test.isChecked(0));
    QVERIFY(selected(view, 0));
    // Exactly one selected index, so the click added nothing beyond its own row.
    QCOMPARE(view->selectionModel()->selectedIndexes().size(), 1);
    // A second click on the same spot unchecks the row and leaves no selection at all.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.center());
    QVERIFY(!test.isChecked(0));
    QVERIFY(!view->selectionModel()->hasSelection());

    // "Select All" marks every row at once; the selection is every row.
    if (members) {
        // This cast holds only for the member list, where the view is the MemberCheckList itself.
        static_cast<MemberCheckList*>(view)->setAllChecked(true);
    } else {
        // The campaign choice has a "Select All" checkbox, found by its object name; each click
        // toggles it.
        auto* selectAll = test.owner->findChild<QCheckBox*>(QStringLiteral("selectAllBox"));
        selectAll->click();
    }
    // Three selected indexes, one for each row.
    QCOMPARE(view->selectionModel()->selectedIndexes().size(), 3);
    QAccessibleInterface* table = accessible(view);
    for (int row = 0; row < 3; ++row)
        QVERIFY(table->child(row)->state().checked);

    // Ctrl+A selects nothing on its own: checking all is the dialog's "Select All".
    if (members)
        static_cast<MemberCheckList*>(view)->setAllChecked(false);
    else
        test.owner->findChild<QCheckBox*>(QStringLiteral("selectAllBox"))->click();
    // Everything is cleared first, so a selection made by Ctrl+A would show up on its own.
    QVERIFY(!view->selectionModel()->hasSelection());
    view->setFocus();
    // Ctrl+A is the view's usual select-all key; here it must change neither the selection nor the
    // checks.
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(!view->selectionModel()->hasSelection());
    for (int row = 0; row < 3; ++row)
        QVERIFY(!test.isChecked(row));
}

void TestAccessibleControls::dropDownsAreNamedByTheirLabel_data()
{
    QTest::addColumn<QString>("kind");   // "field", "plain" or "status filter"
    QTest::addColumn<QString>("naming"); // "buddy", "accessible name" or "placeholder"
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("current");
    QTest::newRow("template, by its caption") << "field"
                                              << "buddy"
                                              << "Template" << QStringList{"Custom", "Welcome"} << 0;
    QTest::newRow("device, by its accessible name") << "field"
                                                    << "accessible name"
                                                    << "Select Device" << QStringList{"Shop Phone"} << 0;
    // A current index of -1 leaves nothing chosen, so the placeholder text is what the box shows.
    QTest::newRow("nothing chosen, by its placeholder")
        << "field"
        << "placeholder"
        << "Choose a device" << QStringList{"Shop Phone"} << -1;
    QTest::newRow("a plain combo box") << "plain"
                                       << "buddy"
                                       << "Plan" << QStringList{"Free", "Premium"} << 1;
    QTest::newRow("campaign status filter") << "status filter"
                                            << "accessible name"
                                            << "Status" << QStringList{"All", "Active"} << 1;
}

void TestAccessibleControls::dropDownsAreNamedByTheirLabel()
{
    QFETCH(QString, kind);
    QFETCH(QString, naming);
    QFETCH(QString, label);
    QFETCH(QStringList, items);
    QFETCH(int, current);
    // Installed before any box is queried, because the interface is built on the first query and
    // then cached.
    ComboBoxAccessible::installFactory(); // as the application does at start
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // All three kinds are QComboBox subclasses, so the same checks apply to each of them.
    QComboBox* box = kind == QLatin1String("field")   ? new FieldComboBox(&window)
                     : kind == QLatin1String("plain") ? new QComboBox(&window)
                                                      : new StatusFilterBox(&window);
    box->addItems(items);
    box->setCurrentIndex(current);
    // The name comes from a caption label that has the box as its buddy; the other two cases set
    // the accessible name or the placeholder directly.
    if (naming == QLatin1String("buddy")) {
        auto* caption = new QLabel(label, &window);
        caption->setBuddy(box);
        layout->addWidget(caption);
    } else if (naming == QLatin1String("accessible name")) {
        box->setAccessibleName(label);
    } else {
        box->setPlaceholderText(label);
    }
    layout->addWidget(box);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QAccessibleInterface* iface = accessible(box);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    QCOMPARE(iface->text(QAccessible::Name), label);
    QCOMPARE(iface->text(QAccessible::Value), box->currentText());
    // The only child is the popup's view, and indexOfChild must map that child back to 0.
    QCOMPARE(iface->childCount(), 1);
    QCOMPARE(iface->child(0)->object(), box->view());
    QCOMPARE(iface->indexOfChild(iface->child(0)), 0);
    QVERIFY(iface->actionInterface());
    // Both the list and its order are fixed: ShowMenu first, then Press.
    QCOMPARE(iface->actionInterface()->actionNames(),
             (QStringList{QAccessibleActionInterface::showMenuAction(),
                          QAccessibleActionInterface::pressAction()}));
    QVERIFY(!iface->state().expanded);
    // QTRY_VERIFY polls until the popup view is visible or the timeout runs out, and the expanded
    // state must follow.
    iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(box->view()->isVisible());
    QVERIFY(iface->state().expanded);
    // The popup is closed before the current item changes.
    box->hidePopup();

    // A choice changes the value, never the name.
    box->setCurrentIndex(items.size() - 1);
    QCOMPARE(iface->text(QAccessible::Name), label);
    QCOMPARE(iface->text(QAccessible::Value), items.last());
}

// QTEST_MAIN creates the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAccessibleControls)
#include "tst_accessible_controls.moc"
