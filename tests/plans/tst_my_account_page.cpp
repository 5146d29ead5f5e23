// The account page for the users a session can hold: the current-plan banner, which card is current and
// how each card's border and action look, the upgrade dialog's prices and its "coming soon" notice.
#include "blocs/plans/my_account_cubit.h"
#include "core/apis.h"
#include "core/event_bus.h"
#include "core/iso_date_time.h"
#include "core/provided_objects.h"
#include "repositories/auth_repository.h"
#include "repositories/local_repository.h"
#include "repositories/service_client.h"
#include "support/accessibility_audit.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/wait.h"
#include "views/account/account_plan_card.h"
#include "views/account/best_value_ribbon.h"
#include "views/account/current_plan_banner.h"
#include "views/account/duration_option_row.h"
#include "views/account/my_account_page.h"
#include "views/account/upgrade_dialog.h"
#include "widgets/app_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {
// Saves a PNG of the widget only when `TAVRI_SNAPSHOT_DIR` is set and non-empty. Otherwise it only
// waits.
void saveSnapshot(QWidget* widget, const QString& name)
{
    // The 50 ms wait lets pending layout passes run, so the grab shows the final geometry.
    QTest::qWait(50); // the layouts settle first
    const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR");
    if (!dir.isEmpty())
        widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// What a card's action is: "box" (the grey "Current Plan" box), "disabled:<text>", or the button's text.
QString actionOf(AccountPlanCard* card)
{
    // A card with no action button is reported as "box" when it holds the `currentPlanBox` label,
    // otherwise as "none".
    if (!card->actionButton())
        return card->findChild<QLabel*>("currentPlanBox") ? QStringLiteral("box") : QStringLiteral("none");
    QAbstractButton* button = card->actionButton();
    // A disabled button is prefixed, giving for example "disabled:Current Plan", while an enabled
    // one gives just its text, such as "Upgrade Now".
    return (button->isEnabled() ? QString() : QStringLiteral("disabled:")) + button->text();
}

// Describes the user saved before the page is shown. `stored` set to false makes `store()` save
// nothing, and an empty `expiresAt` leaves the expiry unset.
struct StoredUser
{
    bool stored = true;
    bool premium = false;
    QString planType;
    QString expiresAt; // ISO text, or empty
};
} // namespace

// The metatype declaration lets `StoredUser` be used as a QTest data column.
Q_DECLARE_METATYPE(StoredUser)

class TestMyAccountPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cardsFollowTheStoredUser_data();
    void cardsFollowTheStoredUser();
    void cardsShareOneWidthAndHeight();
    void upgradeDialogListsEveryDuration_data();
    void upgradeDialogListsEveryDuration();
    void continuingAnnouncesThePayment();
    void aDurationChosenThroughAssistiveTechnologyTakesEffect();
    void cardsTellEverythingTheyShow();
    void cancellingTheUpgradeSaysNothing();
    void contactUsNamesTheSupportAddress();
    void laterSignInShowsOnTheNextVisit();

private:
    void store(const StoredUser& user);
    MyAccountPage* showPage();
    UpgradeDialog* openUpgrade(MyAccountPage* page, int cardIndex);
    QString messageText() const
    {
        MessageBar* bar = MessageBar::current(m_window.get());
        return bar ? bar->text() : QString();
    }

    // The preferences and credential stores are replaced on each `init`, so every slot starts with
    // no saved user. `m_bus` is an ordinary member that lives for the whole test object.
    std::unique_ptr<MemoryPreferencesStore> m_preferences;
    std::unique_ptr<FakeCredentialStore> m_credentials;
    std::unique_ptr<LocalRepository> m_local;
    EventBus m_bus;
    std::unique_ptr<ServiceClient> m_service;
    std::unique_ptr<AuthRepository> m_auth;
    std::unique_ptr<QWidget> m_window;
};

// The stores are built fresh for each slot in dependency order: the local repository is opened and
// awaited before the service client and the auth repository are built on top of it.
void TestMyAccountPage::init()
{
    m_preferences = std::make_unique<MemoryPreferencesStore>();
    m_credentials = std::make_unique<FakeCredentialStore>();
    m_local = std::make_unique<LocalRepository>(*m_preferences, *m_credentials);
    awaitTask(m_local->open());
    m_service = std::make_unique<ServiceClient>(*m_local, m_bus);
    m_auth = std::make_unique<AuthRepository>(*m_service, *m_local);
    m_window = std::make_unique<QWidget>();
    m_window->resize(1280, 860);
    m_window->setStyleSheet(AppStyle::sheet());
    // The `ProvidedObjects` instance is parented to the window, so it offers `m_auth` to the
    // widgets under it and is deleted together with the window.
    auto* provided = new ProvidedObjects(m_window.get());
    provided->provide(*m_auth);
    // This layout starts empty with zero margins, and `showPage` adds each page to it.
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
}

// The window, with its pages and provided objects, goes first, before the repositories and client
// those widgets use. The stores are replaced at the next `init`.
void TestMyAccountPage::cleanup()
{
    m_window.reset();
    m_auth.reset();
    m_service.reset();
    m_local.reset();
}

// Saves a fixed user whose id, name and email never change, so the rows differ only in the premium
// flag, the plan type and the expiry.
void TestMyAccountPage::store(const StoredUser& stored)
{
    if (!stored.stored)
        return;
    User user;
    user.id = 7;
    user.name = QStringLiteral("Harbour Lane Bakery");
    user.email = QStringLiteral("owner@example.test");
    user.isPremium = stored.premium;
    user.planType = stored.planType;
    user.createdAt = DateTime::currentUtc();
    user.updatedAt = user.createdAt;
    // An empty expiry text leaves `premiumExpiresAt` unset instead of parsing nothing.
    if (!stored.expiresAt.isEmpty())
        user.premiumExpiresAt = IsoDateTime::parse(stored.expiresAt);
    QVERIFY(awaitTask(m_local->saveUser(user)));
}

// Each call adds a new page to the window's layout. A window that never gets exposed only produces
// a warning, so later checks still run.
MyAccountPage* TestMyAccountPage::showPage()
{
    auto* page = new MyAccountPage(m_window.get());
    m_window->layout()->addWidget(page);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qWarning("the window was not exposed");
    return page;
}

// Clicks the card's action button and polls until a visible `UpgradeDialog` exists under the page.
// It returns nullptr if none appears before `qWaitFor` times out, which is why callers check the
// result with `QVERIFY`.
UpgradeDialog* TestMyAccountPage::openUpgrade(MyAccountPage* page, int cardIndex)
{
    QTest::mouseClick(page->cards().at(cardIndex)->actionButton(), Qt::LeftButton);
    UpgradeDialog* found = nullptr;
    QTest::qWaitFor([&] {
        for (UpgradeDialog* d : page->findChildren<UpgradeDialog*>())
            if (d->isVisible())
                found = d;
        return found != nullptr;
    });
    return found;
}

// `borders` holds one "width colour" string per card in the order Free, Premium, Premium Plus,
// Custom. `actions` uses the notation of `actionOf`.
void TestMyAccountPage::cardsFollowTheStoredUser_data()
{
    QTest::addColumn<StoredUser>("user");
    QTest::addColumn<QString>("banner");      // empty: no banner
    QTest::addColumn<QString>("validUntil");  // empty: no second line
    QTest::addColumn<QStringList>("borders"); // per card: width and colour token
    QTest::addColumn<QStringList>("actions");
    const QString gold = Palette::css(Palette::kGold);
    const QString blue = Palette::css(Palette::kBlue);
    const QString grey = Palette::css(Palette::kBorder);

    // The expiry 2026-03-05T10:00:00Z appears as "Valid until Mar 05, 2026". Only the current card
    // gets the 3 px gold border and the box, and the Free card below it shows a disabled "Current
    // Plan" button.
    QTest::newRow("premium user") << StoredUser{true, true, "premium", "2026-03-05T10:00:00.000000Z"}
                                  << "Current Plan: Premium"
                                  << "Valid until Mar 05, 2026"
                                  << QStringList{"1 " + grey, "3 " + gold, "1 " + grey, "1 " + grey}
                                  << QStringList{"disabled:Current Plan", "box", "Upgrade Now", "Contact Us"};
    // Without the premium flag the banner is hidden, yet the Premium card is still marked as
    // current, so the cards follow the plan type and the banner follows the flag.
    QTest::newRow("premium plan without the premium flag")
        << StoredUser{true, false, "premium", ""} << ""
        << "" << QStringList{"1 " + grey, "3 " + gold, "1 " + grey, "1 " + grey}
        << QStringList{"disabled:Current Plan", "box", "Upgrade Now", "Contact Us"};
    // For a free user the Free card is current, and the Premium card gets the 2 px blue border.
    QTest::newRow("free user") << StoredUser{true, false, "free", ""} << ""
                               << "" << QStringList{"3 " + gold, "2 " + blue, "1 " + grey, "1 " + grey}
                               << QStringList{"box", "Upgrade Now", "Upgrade Now", "Contact Us"};
    QTest::newRow("premium plus without end date")
        << StoredUser{true, true, "premium_plus", ""} << "Current Plan: Premium Plus"
        << "" << QStringList{"1 " + grey, "2 " + blue, "3 " + gold, "1 " + grey}
        << QStringList{"disabled:Current Plan", "Upgrade Now", "box", "Contact Us"};
    QTest::newRow("custom plan") << StoredUser{true, true, "custom", ""} << "Current Plan: Custom"
                                 << "" << QStringList{"1 " + grey, "2 " + blue, "1 " + grey, "3 " + gold}
                                 << QStringList{"disabled:Current Plan", "Upgrade Now", "Upgrade Now",
                                                "Contact Us"};
    // With an unknown plan type, the banner says Free while no card shows the box. The Free card
    // still shows a disabled "Current Plan" button.
    QTest::newRow("unknown plan type")
        << StoredUser{true, true, "gold", ""} << "Current Plan: Free"
        << "" << QStringList{"1 " + grey, "2 " + blue, "1 " + grey, "1 " + grey}
        << QStringList{"disabled:Current Plan", "Upgrade Now", "Upgrade Now", "Contact Us"};
    // Without a stored user the cards look the same as for an unknown plan, and no banner is
    // shown.
    QTest::newRow("no stored user") << StoredUser{false} << ""
                                    << "" << QStringList{"1 " + grey, "2 " + blue, "1 " + grey, "1 " + grey}
                                    << QStringList{"disabled:Current Plan", "Upgrade Now", "Upgrade Now",
                                                   "Contact Us"};
}

void TestMyAccountPage::cardsFollowTheStoredUser()
{
    QFETCH(StoredUser, user);
    QFETCH(QString, banner);
    QFETCH(QString, validUntil);
    QFETCH(QStringList, borders);
    QFETCH(QStringList, actions);
    store(user);
    MyAccountPage* page = showPage();

    QCOMPARE(page->banner()->isVisible(), !banner.isEmpty());
    if (!banner.isEmpty()) {
        QCOMPARE(page->banner()->planText(), banner);
        QCOMPARE(page->banner()->validUntilText(), validUntil);
    }
    QCOMPARE(page->cards().size(), 4);
    QStringList actualBorders, actualActions, names;
    for (AccountPlanCard* card : page->cards()) {
        actualBorders << QString::number(card->borderWidth()) + QLatin1Char(' ') +
                             Palette::css(card->borderColor());
        actualActions << actionOf(card);
        names << card->findChild<QLabel*>("planName")->text();
        // The card's style sheet must carry the same width and colour that the accessors report,
        // for example "3px solid" followed by the gold colour.
        QVERIFY(card->styleSheet().contains(
            QStringLiteral("%1px solid %2").arg(card->borderWidth()).arg(Palette::css(card->borderColor()))));
    }
    QCOMPARE(names, (QStringList{"Free", "Premium", "Premium Plus", "Custom"}));
    QCOMPARE(actualBorders, borders);
    QCOMPARE(actualActions, actions);

    // The fixed parts of every card.
    const QList<AccountPlanCard*> cards = page->cards();
    QCOMPARE(cards[0]->findChild<QLabel*>("planPrice")->text(), QStringLiteral("$0"));
    QVERIFY(!cards[0]->findChild<QLabel*>("perMonth"));
    QCOMPARE(cards[1]->findChild<QLabel*>("planPrice")->text(), QStringLiteral("$5"));
    QCOMPARE(cards[1]->findChild<QLabel*>("perMonth")->text(), QStringLiteral("/month"));
    QCOMPARE(cards[2]->findChild<QLabel*>("planPrice")->text(), QStringLiteral("$10"));
    QCOMPARE(cards[3]->findChild<QLabel*>("planPrice")->text(), QStringLiteral("Contact Us"));
    QVERIFY(cards[1]->ribbon() && cards[1]->ribbon()->isVisible());
    QCOMPARE(cards[1]->ribbon()->text(), QStringLiteral("BEST VALUE"));
    // The ribbon's top-right corner must meet the card's own top-right corner.
    QCOMPARE(cards[1]->ribbon()->geometry().topRight(), cards[1]->rect().topRight());
    for (int i : {0, 2, 3})
        QVERIFY(!cards[i]->ribbon());
    // Only Premium (index 1) and Premium Plus (index 2) carry a savings note.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(cards[i]->findChild<QLabel*>("savingsNote") != nullptr, i == 1 || i == 2);
    QCOMPARE(cards[3]->findChildren<QLabel*>("featureLabel").size(), 6);
    QCOMPARE(cards[3]->findChildren<QLabel*>("featureLabel").at(5)->text(), QStringLiteral("Dedicated IP"));
    for (AccountPlanCard* card : cards) {
        // The action is either the button or the current-plan box, and both must have the same
        // fixed height.
        if (QWidget* action = card->actionButton() ? static_cast<QWidget*>(card->actionButton())
                                                   : card->findChild<QLabel*>("currentPlanBox"))
            QCOMPARE(action->height(), AccountPlanCard::kActionHeight);
    }
    // Lists every control under the window that has no accessible name, and prints the list if any
    // are found.
    const QStringList unnamed = controlsWithoutAccessibleName(m_window.get());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join('\n')));
    // Spaces in the data tag become underscores, so the "premium user" row is saved as
    // "my_account_premium_user.png".
    const QString tag =
        QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
    saveSnapshot(m_window.get(), QStringLiteral("my_account_") + tag);
}

void TestMyAccountPage::cardsShareOneWidthAndHeight()
{
    store(StoredUser{true, true, "premium", "2026-03-05T10:00:00.000000Z"});
    MyAccountPage* page = showPage();
    // At each size the card widths may differ by 1 px, which allows for rounding when dividing the
    // width. Heights and tops must be equal, and the row must not span more than `kMaxWidth`.
    for (const QSize size : {QSize(1280, 860), QSize(1500, 900), QSize(1000, 800)}) {
        m_window->resize(size);
        QTest::qWait(50);
        const QList<AccountPlanCard*> cards = page->cards();
        for (AccountPlanCard* card : cards) {
            QVERIFY2(qAbs(card->width() - cards.first()->width()) <= 1,
                     qPrintable(QString::number(card->width())));
            QCOMPARE(card->height(), cards.first()->height());
            QCOMPARE(card->y(), cards.first()->y());
        }
        QVERIFY(cards.last()->geometry().right() - cards.first()->x() <= MyAccountPage::kMaxWidth);
    }
}

void TestMyAccountPage::upgradeDialogListsEveryDuration_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("title");
    // Each row is written as "label|badge|final|full". The one-month row has neither a badge nor a
    // struck full price.
    QTest::addColumn<QStringList>("rows"); // label | badge | final | full
    // Worked example: three months is 3 × $5 = $15.00, less 5% gives $14.25, and one year is
    // $60.00, less 15% gives $51.00.
    QTest::newRow("premium") << 1 << "Upgrade to Premium"
                             << QStringList{"1 Month||$5.00|", "3 Months|Save 5%|$14.25|$15.00",
                                            "6 Months|Save 10%|$27.00|$30.00",
                                            "1 Year|Save 15%|$51.00|$60.00"};
    QTest::newRow("premium plus") << 2 << "Upgrade to Premium Plus"
                                  << QStringList{"1 Month||$10.00|", "3 Months|Save 5%|$28.50|$30.00",
                                                 "6 Months|Save 10%|$54.00|$60.00",
                                                 "1 Year|Save 15%|$102.00|$120.00"};
}

void TestMyAccountPage::upgradeDialogListsEveryDuration()
{
    QFETCH(int, card);
    QFETCH(QString, title);
    QFETCH(QStringList, rows);
    // The stored user is free, so both the Premium and the Premium Plus cards show an "Upgrade
    // Now" button to click.
    store(StoredUser{true, false, "free", ""});
    MyAccountPage* page = showPage();
    UpgradeDialog* dialog = openUpgrade(page, card);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), title);
    QStringList actual;
    for (DurationOptionRow* row : dialog->rows())
        actual << QStringList{row->duration().label, row->badgeText(), row->finalText(), row->fullText()}
                      .join('|');
    QCOMPARE(actual, rows);
    // A new dialog starts with the first row selected.
    QCOMPARE(dialog->selectedIndex(), 0);
    QVERIFY(dialog->rows().first()->isChecked());
    QVERIFY(dialog->rows().at(1)->accessibleName().contains(QStringLiteral("Save 5%")));

    // A click selects a row; only one is selected.
    QTest::mouseClick(dialog->rows().at(2), Qt::LeftButton);
    QCOMPARE(dialog->selectedIndex(), 2);
    int checked = 0;
    for (DurationOptionRow* row : dialog->rows())
        checked += row->isChecked();
    QCOMPARE(checked, 1);
    // The arrow keys move the selection.
    dialog->rows().at(2)->setFocus();
    // With focus on row 2, Down moves the selection to row 3.
    QTest::keyClick(dialog->rows().at(2), Qt::Key_Down);
    QCOMPARE(dialog->selectedIndex(), 3);
    QCOMPARE(DialogKeys::of(dialog)->primary()->text(), QStringLiteral("Continue to Payment"));
    saveSnapshot(dialog, QStringLiteral("upgrade_dialog_") +
                             QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    dialog->reject();
}

// A premium user upgrades from the Premium Plus card (index 2) and picks 1 Year: $120.00 less 15%
// gives $102.00.
void TestMyAccountPage::continuingAnnouncesThePayment()
{
    store(StoredUser{true, true, "premium", ""});
    MyAccountPage* page = showPage();
    UpgradeDialog* dialog = openUpgrade(page, 2);
    QVERIFY(dialog);
    QTest::mouseClick(dialog->rows().at(3), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton*>("continueButton"), Qt::LeftButton);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(messageText(), QStringLiteral("Payment for 1 Year - $102.00 coming soon"));
    // Nothing changed: the user's plan stays as stored.
    QCOMPARE(m_auth->getUser()->planType, QStringLiteral("premium"));

    // Enter continues with the row chosen from the keyboard.
    dialog = openUpgrade(page, 2);
    QVERIFY(dialog);
    dialog->rows().first()->setFocus();
    // Down moves the selection from row 0 to row 1, and Return on row 1 accepts 3 Months: $30.00
    // less 5% gives $28.50.
    QTest::keyClick(dialog->rows().first(), Qt::Key_Down);
    QTest::keyClick(dialog->rows().at(1), Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(messageText(), QStringLiteral("Payment for 3 Months - $28.50 coming soon"));
}

void TestMyAccountPage::aDurationChosenThroughAssistiveTechnologyTakesEffect()
{
    // A duration row is a radio button to assistive technology: its one action is "Toggle".
    const QString action = QAccessibleActionInterface::toggleAction();
    store(StoredUser{true, true, "premium", ""});
    MyAccountPage* page = showPage();
    UpgradeDialog* dialog = openUpgrade(page, 2);
    QVERIFY(dialog);
    DurationOptionRow* year = dialog->rows().at(3);
    QCOMPARE(year->duration().label, QStringLiteral("1 Year"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(year);
    QVERIFY(iface && iface->actionInterface());
    QCOMPARE(iface->role(), QAccessible::RadioButton);
    QVERIFY2(iface->actionInterface()->actionNames().contains(action),
             qPrintable(iface->actionInterface()->actionNames().join(u',')));
    // `QTRY_VERIFY` is used next because the toggle action may take effect only after queued
    // events run.
    iface->actionInterface()->doAction(action);
    QTRY_VERIFY(year->isChecked());
    QCOMPARE(dialog->selectedIndex(), 3);
    QVERIFY(!dialog->rows().first()->isChecked());
    QTest::mouseClick(dialog->findChild<QPushButton*>("continueButton"), Qt::LeftButton);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(messageText(), QStringLiteral("Payment for 1 Year - $102.00 coming soon"));
}

// Every visible label text, button text and ribbon text on a card must appear in its accessible
// name or description. The name must begin with the plan name, and the check also requires at
// least five shown texts per card.
void TestMyAccountPage::cardsTellEverythingTheyShow()
{
    store(StoredUser{true, false, "free", ""});
    MyAccountPage* page = showPage();
    for (AccountPlanCard* card : page->cards()) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(card);
        QVERIFY(iface);
        const QString name = iface->text(QAccessible::Name);
        const QString told = name + u'\n' + iface->text(QAccessible::Description);
        QStringList shown;
        for (const QLabel* label : card->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                shown << label->text();
        for (const QAbstractButton* button : card->findChildren<QAbstractButton*>())
            shown << button->text();
        if (card->ribbon())
            shown << card->ribbon()->text();
        QVERIFY(shown.size() >= 5);
        for (const QString& text : shown)
            QVERIFY2(told.contains(text), qPrintable(text + QStringLiteral(" missing from ") + told));
        QVERIFY(name.startsWith(card->findChild<QLabel*>("planName")->text()));
    }
    QVERIFY(page->cards().at(1)->ribbon());
    // The ribbon text is appended to the Premium card's name after a comma.
    QCOMPARE(QAccessible::queryAccessibleInterface(page->cards().at(1))->text(QAccessible::Name),
             QStringLiteral("Premium, BEST VALUE"));
}

void TestMyAccountPage::cancellingTheUpgradeSaysNothing()
{
    store(StoredUser{true, false, "free", ""});
    MyAccountPage* page = showPage();
    // The dialog is cancelled once with the Cancel button and once with Escape, and neither
    // cancellation may leave a message.
    for (const bool escape : {false, true}) {
        UpgradeDialog* dialog = openUpgrade(page, 1);
        QVERIFY(dialog);
        if (escape)
            QTest::keyClick(dialog->rows().first(), Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
        QTRY_VERIFY(!dialog->isVisible());
    }
    QCOMPARE(messageText(), QString());
}

void TestMyAccountPage::contactUsNamesTheSupportAddress()
{
    // No user is stored here: the Custom card's button still shows the support address message and
    // opens no upgrade dialog.
    MyAccountPage* page = showPage();
    QTest::mouseClick(page->cards().at(3)->actionButton(), Qt::LeftButton);
    QCOMPARE(messageText(),
             QStringLiteral("Contact ") + Apis::supportEmail() + QStringLiteral(" for custom plan"));
    QVERIFY(page->findChildren<UpgradeDialog*>().isEmpty());
}

void TestMyAccountPage::laterSignInShowsOnTheNextVisit()
{
    store(StoredUser{true, false, "free", ""});
    MyAccountPage* page = showPage();
    QCOMPARE(actionOf(page->cards().at(0)), QStringLiteral("box"));
    // While the page is hidden a different plan is saved. Showing the page again must reflect it,
    // and `QTRY` allows that update to arrive after further event processing.
    page->hide();
    store(StoredUser{true, true, "premium_plus", ""});
    page->show();
    QTRY_COMPARE(actionOf(page->cards().at(2)), QStringLiteral("box"));
    QVERIFY(page->banner()->isVisible());
    QCOMPARE(page->banner()->planText(), QStringLiteral("Current Plan: Premium Plus"));
}

QTEST_MAIN(TestMyAccountPage)
#include "tst_my_account_page.moc"
