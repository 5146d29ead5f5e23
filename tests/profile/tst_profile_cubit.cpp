// ProfileCubit against a real local HTTP server: the profile body as the service reads it, the password
// checks, the photo upload, and what sign-out and account deletion leave of the session on this machine.
#include "profile_fixture.h"

#include "blocs/profile/profile_cubit.h"
#include "core/apis.h"
#include "core/event_bus.h"
#include "core/platform/keychain_credential_store.h"
#include "repositories/auth_repository.h"
#include "repositories/local_repository.h"
#include "repositories/service_client.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/state_recorder.h"
#include "support/test_http_server.h"
#include "support/wait.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <chrono>

using namespace std::chrono_literals;

// Lets the data tables hold these two structs, since QTest::addColumn and QFETCH need a registered
// metatype.
Q_DECLARE_METATYPE(ProfileDetails)
Q_DECLARE_METATYPE(PasswordChange)

namespace {
// The token each session stores at start. Requests must carry it as "Bearer session-token", and
// refused actions must leave it in place.
const QString kToken = QStringLiteral("session-token");

// One line per state: the busy flags and the user's name (or "no user").
QString describe(const ProfileState& state)
{
    // Busy flags come in a fixed order before the name. A saving state with the stored user reads
    // "saving, Amina Traders", and an idle state without a user reads "no user".
    QStringList parts;
    if (state.savingProfile)
        parts << QStringLiteral("saving");
    if (state.uploadingPhoto)
        parts << QStringLiteral("uploading");
    if (state.changingPassword)
        parts << QStringLiteral("changing");
    if (state.signingOut)
        parts << QStringLiteral("signing out");
    if (state.deletingAccount)
        parts << QStringLiteral("deleting");
    parts << (state.user ? state.user->name : QStringLiteral("no user"));
    return parts.join(QStringLiteral(", "));
}

// The session of one machine: the stores, the service client and the account operations over them.
struct Session
{
    // local is built on the in-memory preferences and the given credential store. The constructor
    // then stores the token, the user and the logged-in flag, so every cubit built afterwards
    // starts signed in as Amina Traders.
    explicit Session(CredentialStore& credentials) : local(preferences, credentials)
    {
        awaitTask(local.open());
        awaitTask(local.saveToken(kToken));
        awaitTask(local.saveUser(User::fromJson(ProfileFixture::user())));
        awaitTask(local.setUserLoggedIn());
        // Bounds requests at 1.5 s; the tests whose service hangs end through this time-out.
        service.setTimeout(1500ms);
    }

    // Nothing of the session is left on this machine.
    bool isCleared(CredentialStore& credentials)
    {
        // Clearing is checked at every layer: the repository's view, both maps of the preferences
        // store, and the credential store itself, where the token must read as NotFound rather
        // than as an empty value.
        const CredentialRead token = awaitTask(credentials.read(QStringLiteral("token")));
        return local.getToken().isEmpty() && !local.getUser() && !local.isUserLoggedIn() &&
               preferences.values.isEmpty() && preferences.persisted.isEmpty() &&
               token.status == CredentialRead::Status::NotFound;
    }

    // Members are built in declaration order. preferences must stay above local, which the
    // constructor hands it; local and eventBus must stay above service, and service above auth.
    MemoryPreferencesStore preferences;
    LocalRepository local;
    EventBus eventBus;
    ServiceClient service{local, eventBus};
    AuthRepository auth{service, local};
};
} // namespace

class TestProfileCubit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsFromTheStoredUser();
    void profileBodyKeepsTheServiceOrder_data();
    void profileBodyKeepsTheServiceOrder();
    void refusedProfileKeepsTheStoredUser();
    void passwordChecks_data();
    void passwordChecks();
    void refusedPasswordChangeGivesTheServiceMessage();
    void photoUploadStoresTheAnswer();
    void signOutClearsTheSessionWhateverTheService_data();
    void signOutClearsTheSessionWhateverTheService();
    void signOutClearsTheKeyringEntry();
    void refusedDeletionKeepsTheSession();
    void acceptedDeletionClearsTheSession();
    void deletionWithoutPasswordSendsNothing();
    void secondUpdateWhileOneRunsIsIgnored();

private:
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<FakeCredentialStore> m_credentials;
    std::unique_ptr<Session> m_session;
};

// Every test gets a fresh server, credential store and session, so no recorded request or stored
// value carries over.
void TestProfileCubit::init()
{
    m_server = std::make_unique<TestHttpServer>();
    // A zero port means the server is not listening.
    QVERIFY(m_server->port() != 0);
    m_server->configureApis();
    m_credentials = std::make_unique<FakeCredentialStore>();
    m_session = std::make_unique<Session>(*m_credentials);
}

// Torn down in reverse order: the session's repository was built on the credential store, so the
// session must go first.
void TestProfileCubit::cleanup()
{
    m_session.reset();
    m_credentials.reset();
    m_server.reset();
}

void TestProfileCubit::startsFromTheStoredUser()
{
    // state() holds the stored user straight after construction, with no busy flag set.
    ProfileCubit cubit(m_session->auth);
    QVERIFY(cubit.state().user);
    QCOMPARE(cubit.state().user->name, QStringLiteral("Amina Traders"));
    QVERIFY(!cubit.state().busy());

    // An unreadable stored user reads as none.
    m_session->preferences.values.insert(QStringLiteral("user"), QStringLiteral("not json"));
    ProfileCubit unreadable(m_session->auth);
    QVERIFY(!unreadable.state().user);
}

void TestProfileCubit::profileBodyKeepsTheServiceOrder_data()
{
    // The expected bytes keep the service's key order: name, phone, address, website. Empty phone,
    // address or website become null, while an empty name is sent as an empty string, and spaces
    // are kept, not trimmed.
    QTest::addColumn<ProfileDetails>("details");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("all given")
        << ProfileDetails{"Amina Ltd", "+254700111222", "Moi Avenue 5", "https://amina.example"}
        << QByteArray(R"({"name":"Amina Ltd","phone":"+254700111222","address":"Moi Avenue 5",)"
                      R"("website":"https://amina.example"})");
    QTest::newRow("empty texts as null") << ProfileDetails{"Amina Ltd", "", "", ""}
                                         << QByteArray(R"({"name":"Amina Ltd","phone":null,"address":null,)"
                                                       R"("website":null})");
    QTest::newRow("empty name sent as typed")
        << ProfileDetails{"", "", "Line 1\nLine 2", ""}
        << QByteArray(R"({"name":"","phone":null,"address":"Line 1\nLine 2","website":null})");
    QTest::newRow("spaces are text") << ProfileDetails{" ", " ", " ", " "}
                                     << QByteArray(R"({"name":" ","phone":" ","address":" ","website":" "})");
    // Quotes and backslashes in the values arrive escaped, as JSON requires.
    QTest::newRow("quotes escaped") << ProfileDetails{"A \"B\" \\ C", "", "", "x"}
                                    << QByteArray(R"({"name":"A \"B\" \\ C","phone":null,"address":null,)"
                                                  R"("website":"x"})");
}

void TestProfileCubit::profileBodyKeepsTheServiceOrder()
{
    QFETCH(ProfileDetails, details);
    QFETCH(QByteArray, body);
    // The answer names the user differently from the stored one, so the checks can tell that both
    // the state and the local store took the service's record.
    QJsonObject answered = ProfileFixture::user(QStringLiteral("Answered Name"));
    m_server->reply(QStringLiteral("/api/profile"), 200, ProfileFixture::userAnswer(answered));

    ProfileCubit cubit(m_session->auth);
    StateRecorder<ProfileState> recorder(cubit);
    const ActionResult result = awaitTask(cubit.updateProfile(details));
    QVERIFY2(result.succeeded(), qPrintable(result.error));

    QCOMPARE(m_server->requests().size(), 1);
    const RecordedRequest request = m_server->lastRequest();
    QCOMPARE(request.method, QByteArray("PUT"));
    QCOMPARE(request.url.path(), QStringLiteral("/api/profile"));
    QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer session-token"));
    QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
    QCOMPARE(request.body, body);

    // The service's answer is the stored user and the state's user.
    QCOMPARE(recorder.described(describe), (QStringList{"saving, Amina Traders", "Answered Name"}));
    QCOMPARE(m_session->local.getUser()->name, QStringLiteral("Answered Name"));
}

// A 422 with field errors: the field's message must appear in the error text, the state goes back
// to idle, and the stored user keeps the old name.
void TestProfileCubit::refusedProfileKeepsTheStoredUser()
{
    m_server->reply(
        QStringLiteral("/api/profile"), 422,
        R"({"message": "The given data was invalid.", "errors": {"name": ["The name field is required."]}})");
    ProfileCubit cubit(m_session->auth);
    StateRecorder<ProfileState> recorder(cubit);
    const ActionResult result = awaitTask(cubit.updateProfile(ProfileDetails{"", "", "", ""}));
    QVERIFY(result.failed());
    QVERIFY2(result.error.contains(QStringLiteral("The name field is required.")), qPrintable(result.error));
    QCOMPARE(recorder.described(describe), (QStringList{"saving, Amina Traders", "Amina Traders"}));
    QCOMPARE(m_session->local.getUser()->name, QStringLiteral("Amina Traders"));
}

void TestProfileCubit::passwordChecks_data()
{
    QTest::addColumn<PasswordChange>("change");
    QTest::addColumn<QString>("problem"); // empty: the change is sent

    // Any empty field gives the fill message before the fields are compared, as the "empty before
    // mismatch" row shows. The comparison is case-sensitive, length is left to the service, and
    // spaces count as text.
    const QString fill = QStringLiteral("Please fill all password fields");
    const QString mismatch = QStringLiteral("New passwords do not match");
    QTest::newRow("all empty") << PasswordChange{"", "", ""} << fill;
    QTest::newRow("old empty") << PasswordChange{"", "newpass1", "newpass1"} << fill;
    QTest::newRow("new empty") << PasswordChange{"oldpass1", "", "newpass1"} << fill;
    QTest::newRow("confirm empty") << PasswordChange{"oldpass1", "newpass1", ""} << fill;
    QTest::newRow("empty before mismatch") << PasswordChange{"", "newpass1", "other"} << fill;
    QTest::newRow("confirm differs") << PasswordChange{"oldpass1", "newpass1", "newpass2"} << mismatch;
    QTest::newRow("case differs") << PasswordChange{"oldpass1", "Newpass1", "newpass1"} << mismatch;
    QTest::newRow("matching") << PasswordChange{"oldpass1", "newpass1", "newpass1"} << QString();
    QTest::newRow("short is the service's call") << PasswordChange{"o", "n", "n"} << QString();
    QTest::newRow("spaces count") << PasswordChange{" ", " ", " "} << QString();
}

void TestProfileCubit::passwordChecks()
{
    QFETCH(PasswordChange, change);
    QFETCH(QString, problem);
    m_server->reply(QStringLiteral("/api/change-password"), 200, ProfileFixture::okAnswer());

    // The check runs in PasswordChange::problem(). When that text is not empty, changePassword
    // reports it as the error and sends nothing.
    QCOMPARE(change.problem(), problem);
    ProfileCubit cubit(m_session->auth);
    const ActionResult result = awaitTask(cubit.changePassword(change));
    if (!problem.isEmpty()) {
        QVERIFY(result.failed());
        QCOMPARE(result.error, problem);
        QVERIFY(m_server->requests().isEmpty());
        return;
    }
    QVERIFY2(result.succeeded(), qPrintable(result.error));
    QCOMPARE(m_server->requests().size(), 1);
    const RecordedRequest request = m_server->lastRequest();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.url.path(), QStringLiteral("/api/change-password"));
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    // Only the old and the new password are sent, never the confirmation; comparing parsed objects
    // leaves key order out of this check.
    QCOMPARE(body, (QJsonObject{{"old_password", change.oldPassword}, {"new_password", change.newPassword}}));
}

void TestProfileCubit::refusedPasswordChangeGivesTheServiceMessage()
{
    m_server->reply(QStringLiteral("/api/change-password"), 422,
                    R"({"status": 0, "message": "The current password is incorrect."})");
    ProfileCubit cubit(m_session->auth);
    StateRecorder<ProfileState> recorder(cubit);
    const ActionResult result =
        awaitTask(cubit.changePassword(PasswordChange{"wrong", "newpass1", "newpass1"}));
    QVERIFY(result.failed());
    QCOMPARE(result.error, QStringLiteral("The current password is incorrect."));
    QCOMPARE(recorder.described(describe), (QStringList{"changing, Amina Traders", "Amina Traders"}));
}

void TestProfileCubit::photoUploadStoresTheAnswer()
{
    // A real 8×8 PNG in a temporary directory, so the upload reads an actual file; the directory
    // is removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("me.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));
    QJsonObject answered = ProfileFixture::user();
    // The answered record carries an image name, which must end up both in the state's user and in
    // the local repository.
    answered.insert(QStringLiteral("image"), QStringLiteral("profile-abc.png"));
    m_server->reply(QStringLiteral("/api/profile/image"), 200, ProfileFixture::userAnswer(answered));

    ProfileCubit cubit(m_session->auth);
    const ActionResult result = awaitTask(cubit.uploadPhoto(path));
    QVERIFY2(result.succeeded(), qPrintable(result.error));
    const RecordedRequest request = m_server->lastRequest();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.url.path(), QStringLiteral("/api/profile/image"));
    QVERIFY(request.headers.value("content-type").startsWith("multipart/form-data"));
    QVERIFY(request.body.contains(R"(name="image"; filename="me.png")"));
    QCOMPARE(cubit.state().user->image, std::optional<QString>(QStringLiteral("profile-abc.png")));
    QCOMPARE(m_session->local.getUser()->image, std::optional<QString>(QStringLiteral("profile-abc.png")));
}

void TestProfileCubit::signOutClearsTheSessionWhateverTheService_data()
{
    // Five service behaviours; sign-out must succeed and clear the session in each of them.
    QTest::addColumn<QString>("service");
    QTest::newRow("answers") << QStringLiteral("answers");
    QTest::newRow("unreachable") << QStringLiteral("unreachable");
    QTest::newRow("hangs past the time-out") << QStringLiteral("hangs");
    QTest::newRow("token refused") << QStringLiteral("401");
    QTest::newRow("server error") << QStringLiteral("500");
}

void TestProfileCubit::signOutClearsTheSessionWhateverTheService()
{
    QFETCH(QString, service);
    const QString logout = QStringLiteral("/api/logout");
    // Each row sets up one behaviour of /api/logout. A hanging reply ends at the client's 1.5 s
    // time-out, and for "unreachable" the server is destroyed outright.
    if (service == QLatin1String("answers"))
        m_server->reply(logout, 200, ProfileFixture::okAnswer());
    else if (service == QLatin1String("hangs"))
        m_server->script(logout, {200, {}, {}, ScriptedResponse::Mode::Hang, 200});
    else if (service == QLatin1String("401"))
        m_server->reply(logout, 401, R"({"message": "Unauthenticated."})");
    else if (service == QLatin1String("500"))
        m_server->reply(logout, 500, "<html>oops</html>");
    else
        m_server.reset(); // nothing listens on the configured port any more

    ProfileCubit cubit(m_session->auth);
    StateRecorder<ProfileState> recorder(cubit);
    const ActionResult result = awaitTask(cubit.signOut());
    QVERIFY(result.succeeded());
    // Whatever the service does, the state goes from busy to having no user.
    QCOMPARE(recorder.described(describe), (QStringList{"signing out, Amina Traders", "no user"}));
    QVERIFY(m_session->isCleared(*m_credentials));
    // Where a server still runs, exactly one logout request went out carrying the token, so the
    // token is read before the local session is cleared.
    if (m_server) {
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_server->lastRequest().headers.value("authorization"), QByteArray("Bearer session-token"));
    }
}

// The same with the desktop's keyring: the entry is gone after a sign-out that could not reach the service.
// Runs where a Secret Service answers (the test command provides one); skipped elsewhere unless required.
void TestProfileCubit::signOutClearsTheKeyringEntry()
{
    // A service name unique to each run, so the test cannot meet entries left by another run.
    KeychainCredentialStore keyring(QStringLiteral("Tavri SMS profile test ") +
                                    QUuid::createUuid().toString(QUuid::WithoutBraces));
    // A probe read tells whether a Secret Service answers at all. With TAVRI_REQUIRE_KEYRING set,
    // its absence fails the test instead of skipping it.
    if (awaitTask(keyring.read(QStringLiteral("probe"))).status == CredentialRead::Status::Unavailable) {
        if (qEnvironmentVariableIsSet("TAVRI_REQUIRE_KEYRING"))
            QFAIL("no Secret Service is available");
        QSKIP("no Secret Service in this session");
    }
    // A session of its own, built on the keyring rather than on the fake store from init().
    Session session(keyring);
    QVERIFY(session.local.persistsSession());
    QCOMPARE(awaitTask(keyring.read(QStringLiteral("token"))).value, kToken);
    // With the server gone, sign-out cannot reach the service, yet the keyring entry must still be
    // removed.
    m_server.reset();

    ProfileCubit cubit(session.auth);
    QVERIFY(awaitTask(cubit.signOut()).succeeded());
    QVERIFY(session.isCleared(keyring));
}

void TestProfileCubit::refusedDeletionKeepsTheSession()
{
    m_server->reply(QStringLiteral("/api/account"), 422,
                    R"({"status": 0, "message": "The password is incorrect."})");
    ProfileCubit cubit(m_session->auth);
    StateRecorder<ProfileState> recorder(cubit);
    // The refused deletion brings back the service's message; token, user, logged-in flag and
    // stored secret all stay as they were.
    const ActionResult result = awaitTask(cubit.deleteAccount(QStringLiteral("wrong-password")));
    QVERIFY(result.failed());
    QCOMPARE(result.error, QStringLiteral("The password is incorrect."));
    QCOMPARE(recorder.described(describe), (QStringList{"deleting, Amina Traders", "Amina Traders"}));

    QCOMPARE(m_server->requests().size(), 1); // no sign-out followed
    const RecordedRequest request = m_server->lastRequest();
    QCOMPARE(request.method, QByteArray("DELETE"));
    QCOMPARE(QJsonDocument::fromJson(request.body).object(), (QJsonObject{{"password", "wrong-password"}}));
    QCOMPARE(m_session->local.getToken(), kToken);
    QVERIFY(m_session->local.getUser());
    QVERIFY(m_session->local.isUserLoggedIn());
    QCOMPARE(m_credentials->secrets.value(QStringLiteral("token")), kToken);
}

void TestProfileCubit::acceptedDeletionClearsTheSession()
{
    m_server->reply(QStringLiteral("/api/account"), 200, ProfileFixture::okAnswer());
    m_server->reply(QStringLiteral("/api/logout"), 200, ProfileFixture::okAnswer());
    ProfileCubit cubit(m_session->auth);
    const ActionResult result = awaitTask(cubit.deleteAccount(QStringLiteral("secret123")));
    QVERIFY2(result.succeeded(), qPrintable(result.error));
    // An accepted deletion is followed by a logout call, in that order, and then by a full
    // clearing of the session.
    QCOMPARE(m_server->requests().size(), 2);
    QCOMPARE(m_server->requests().at(0).url.path(), QStringLiteral("/api/account"));
    QCOMPARE(m_server->requests().at(1).url.path(), QStringLiteral("/api/logout"));
    QVERIFY(!cubit.state().user);
    QVERIFY(m_session->isCleared(*m_credentials));
}

void TestProfileCubit::deletionWithoutPasswordSendsNothing()
{
    ProfileCubit cubit(m_session->auth);
    // An empty password is reported as Ignored; no request is sent and the token stays.
    const ActionResult result = awaitTask(cubit.deleteAccount(QString()));
    QCOMPARE(result.outcome, ActionResult::Outcome::Ignored);
    QVERIFY(m_server->requests().isEmpty());
    QCOMPARE(m_session->local.getToken(), kToken);
}

void TestProfileCubit::secondUpdateWhileOneRunsIsIgnored()
{
    // The first update's request hangs, so it is still running when the second one starts.
    m_server->script(QStringLiteral("/api/profile"), {200, {}, {}, ScriptedResponse::Mode::Hang, 200});
    ProfileCubit cubit(m_session->auth);
    auto first = cubit.updateProfile(ProfileDetails{"A", "", "", ""});
    // Waits until the first request has reached the server, so the saving flag is set before the
    // second call.
    QTRY_COMPARE(m_server->requests().size(), 1);
    QVERIFY(cubit.state().savingProfile);
    const ActionResult second = awaitTask(cubit.updateProfile(ProfileDetails{"B", "", "", ""}));
    // The second call is ignored at once, without a request of its own, as the final count of one
    // confirms.
    QCOMPARE(second.outcome, ActionResult::Outcome::Ignored);
    // The hanging answer ends at the time-out: a failure, and the page is no longer busy.
    const ActionResult ended = awaitTask(std::move(first));
    QVERIFY(ended.failed());
    QVERIFY(!cubit.state().savingProfile);
    QCOMPARE(m_server->requests().size(), 1);
}

QTEST_GUILESS_MAIN(TestProfileCubit)
#include "tst_profile_cubit.moc"
