// Every reader of the stored user, given a stored text that is not a user record (a damaged or older
// preferences file): each one reads it as "no user stored" and nothing throws, not even out of the My
// Account page's show event. A readable record is the control row.
#include "blocs/auth/auth_cubit.h"
#include "blocs/plans/my_account_cubit.h"
#include "blocs/profile/profile_cubit.h"
#include "blocs/splash/splash_cubit.h"
#include "blocs/templates/template_choice_cubit.h"
#include "core/event_bus.h"
#include "core/provided_objects.h"
#include "repositories/auth_repository.h"
#include "repositories/local_repository.h"
#include "repositories/service_client.h"
#include "repositories/template_repository.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/state_recorder.h"
#include "support/wait.h"
#include "views/account/current_plan_banner.h"
#include "views/account/my_account_page.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {
// Reads the readable user record from the test data directory. If the file cannot be opened,
// qFatal stops the whole run rather than failing one row. Bytes that do not parse as JSON give an
// empty object.
QJsonObject userFixture()
{
    QFile file(QStringLiteral(TAVRI_TEST_DATA_DIR "/records/user.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing user fixture");
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Builds a copy of the readable fixture with one field overwritten, because insert replaces an
// existing key. Such a row differs from the control row only by that field's type or value.
QString withValue(const QString& key, const QJsonValue& value)
{
    QJsonObject user = userFixture();
    user.insert(key, value);
    return compact(user);
}
} // namespace

class TestStoredUserReaders : public QObject
{
    Q_OBJECT

private slots:
    // The splash delay is static, so setting it once here covers every row; it is zero so that the
    // splash decides within the QTRY wait below.
    void initTestCase() { SplashCubit::setDelay(0ms); }

    // Only the first row is readable. Each other row is a stored text that every reader must treat
    // as if no user were stored.
    void everyReaderSeesNoUser_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("readable");
        QTest::newRow("a user record") << compact(userFixture()) << true;
        QTest::newRow("cut-off JSON") << QStringLiteral("{\"id\": 41, \"name\":") << false;
        QTest::newRow("not JSON at all") << QStringLiteral("garbage \x01\x02") << false;
        QTest::newRow("a JSON array") << QStringLiteral("[1, 2]") << false;
        QTest::newRow("a JSON number") << QStringLiteral("41") << false;
        QTest::newRow("an empty object") << QStringLiteral("{}") << false;
        QTest::newRow("id as text") << withValue(QStringLiteral("id"), QStringLiteral("41")) << false;
        QTest::newRow("premium flag as text")
            << withValue(QStringLiteral("is_premium"), QStringLiteral("yes")) << false;
        QTest::newRow("name as object") << withValue(QStringLiteral("name"), QJsonObject{}) << false;
        QTest::newRow("expiry that is no date")
            << withValue(QStringLiteral("premium_expires_at"), QStringLiteral("soon")) << false;
    }

    void everyReaderSeesNoUser()
    {
        QFETCH(QString, stored);
        QFETCH(bool, readable);
        MemoryPreferencesStore preferences;
        FakeCredentialStore credentials;
        // The signed-in flag and a token are stored in every row, so each reader's outcome turns
        // only on the stored user text.
        preferences.setValue(QString::fromLatin1(LocalRepository::kLoggedInKey), true);
        preferences.setValue(QString::fromLatin1(LocalRepository::kUserKey), stored);
        credentials.secrets.insert(QString::fromLatin1(LocalRepository::kTokenKey),
                                   QStringLiteral("41|stored"));
        LocalRepository local(preferences, credentials);
        // The local repository is opened and awaited before any repository or cubit built on it
        // reads the user.
        awaitTask(local.open());
        EventBus bus;
        ServiceClient service(local, bus);
        AuthRepository auth(service, local);
        TemplateRepository templates(service);

        QCOMPARE(local.getUser().has_value(), readable);
        QCOMPARE(auth.getUser().has_value(), readable);

        AuthCubit authCubit(auth, local);
        StateRecorder<AuthState> authStates(authCubit);
        authCubit.checkAuthStatus();
        // Checking the status emits exactly one state when a user is read and none when the record
        // is unreadable.
        QCOMPARE(authStates.states.size(), readable ? 1 : 0);

        SplashCubit splash(local);
        StateRecorder<SplashState> splashStates(splash);
        // The splash emits asynchronously, so the test waits for its first state before checking
        // which state it is.
        QTRY_COMPARE(splashStates.states.size(), 1);
        // Only a readable user sends the splash to the home screen; every unreadable row must land
        // on some other state.
        QCOMPARE(std::holds_alternative<NavigateToHomeState>(splashStates.states.first()), readable);

        ProfileCubit profile(auth);
        QCOMPARE(profile.state().user.has_value(), readable);

        MyAccountCubit account(auth);
        QCOMPARE(account.state().hasUser, readable);
        // Refresh reads the stored user again, and the result must match what the cubit read when
        // it was built.
        account.refresh();
        QCOMPARE(account.state().hasUser, readable);

        TemplateChoiceCubit choice(templates, auth);
        choice.loadUserName();
        QCOMPARE(choice.state().userName.has_value(), readable);

        // The page reads the stored user again each time it is shown.
        QWidget window;
        // The window owns the provider and the page. The repository is provided before the page is
        // created and added to the layout.
        auto* provided = new ProvidedObjects(&window);
        provided->provide(auth);
        auto* layout = new QVBoxLayout(&window);
        auto* page = new MyAccountPage(&window);
        layout->addWidget(page);
        window.show();
        // Hiding and then showing the page while the window is already visible gives the page a
        // fresh show event, which makes it read the stored user again.
        page->hide();
        page->show();
        QCOMPARE(page->banner()->isVisible(), readable); // the fixture's user is a premium one
    }
};

QTEST_MAIN(TestStoredUserReaders)
#include "tst_stored_user_readers.moc"
