/*
 * Checks the exact request that registration sends to "verify-signup-otp". It uses an in-process
 * TestHttpServer with canned answers for the send and verify paths, not the simulator. The test
 * drives the sign-up and code screens as a user would, then picks the recorded verification
 * request out of the server's log. Without a photo the body is JSON and its keys come back sorted.
 * With a photo the body is multipart and is read with the two parsing helpers in the anonymous
 * namespace. Data rows cover every combination of a typed website and a picked photo.
 */
#include "auth_flow_session.h"

#include "core/platform/image_picker.h"
#include "core/platform/platform_services.h"
#include "support/test_http_server.h"
#include "views/auth/otp_code_row.h"
#include "views/auth/otp_digit_box.h"
#include "views/auth/otp_verification_screen.h"
#include "views/auth/registration_pending_screen.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// Returns whatever path the test last set; the picker is shared by every row.
class OnePhotoPicker : public ImagePicker
{
public:
    QString path;
    QString pickImage(QWidget*) override { return path; }
};
OnePhotoPicker* g_picker = nullptr;

// The canned verification answer does not depend on the body, so this fixed code is both typed
// into the boxes and expected as "otp".
const QString kCode = QStringLiteral("482913");

// The names of a multipart body's parts, in order, with the file name of a file part after a colon.
QStringList partNames(const QByteArray& body)
{
    // Capture 1 is the part name and optional capture 2 is the file name. Static, so the pattern
    // is compiled once.
    static const QRegularExpression disposition(
        QStringLiteral("Content-Disposition: form-data; name=\"([^\"]*)\"(?:; filename=\"([^\"]*)\")?"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    // Scans the whole body for each part header in order of appearance.
    for (auto it = disposition.globalMatch(QString::fromUtf8(body)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // For example, a part with name="image" and filename="shop.png" becomes "image:shop.png",
        // while a plain field part stays just "email".
        names << (match.captured(2).isEmpty() ? match.captured(1)
                                              : match.captured(1) + QLatin1Char(':') + match.captured(2));
    }
    return names;
}

// The text of the multipart part `name`.
QString partValue(const QByteArray& body, const QString& name)
{
    // Matches only a part whose disposition line ends right after the name and is followed by the
    // blank line. Parts with a file name or a content type are therefore never found this way.
    const QByteArray head = "name=\"" + name.toUtf8() + "\"\r\n\r\n";
    const qsizetype start = body.indexOf(head);
    // An absent part yields a null string.
    if (start < 0)
        return {};
    const qsizetype from = start + head.size();
    // The value runs up to the next boundary delimiter. If there is none, the length is negative
    // and mid returns everything to the end of the body.
    return QString::fromUtf8(body.mid(from, body.indexOf("\r\n--", from) - from));
}
} // namespace

// What a registration sends to "verify-signup-otp", read off a local server as the sign-up and code
// screens send it: the keys and their order, the typed values, no token, and a "website" only when one was
// typed (an empty one is never sent).
class TestSignupRequest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_files;

    // Focuses the named widget and types the text key by key; a missing widget fails the test.
    static void fill(const TestApp& app, const char* name, const QString& text)
    {
        QWidget* editor = AuthFlowSession::find<QWidget>(app, name);
        QVERIFY2(editor, name);
        editor->setFocus();
        QTest::keyClicks(editor, text);
    }

private slots:
    // No simulator is started here; every answer comes from the per-row server. The image is
    // written once and shared by all rows.
    void initTestCase()
    {
        SplashCubit::setDelay(std::chrono::milliseconds(0));
        auto picker = std::make_unique<OnePhotoPicker>();
        g_picker = picker.get();
        PlatformServices::registerImagePicker(std::move(picker));
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(m_files.filePath(QStringLiteral("shop.png"))));
    }

    void verificationSendsTheFormsFields_data()
    {
        QTest::addColumn<QString>("website");
        QTest::addColumn<bool>("withPhoto");
        QTest::addColumn<QStringList>("keys"); // in the order sent (a JSON body: sorted, as JSON objects are)
        // QJsonObject keeps its keys sorted, so JSON bodies are compared in alphabetical order.
        const QStringList json{"address", "email", "name", "otp", "password", "phone"};
        // The order the multipart parts are sent in; when a website is sent it follows these
        // fields, and the photo part comes last.
        const QStringList form{"email", "otp", "name", "password", "phone", "address"};
        QTest::newRow("no website, no photo") << QString() << false << json;
        QTest::newRow("a website, no photo")
            << QStringLiteral("https://corner.example") << false
            << QStringList{"address", "email", "name", "otp", "password", "phone", "website"};
        QTest::newRow("no website, a photo") << QString() << true << (form + QStringList{"image:shop.png"});
        QTest::newRow("a website and a photo") << QStringLiteral("https://corner.example") << true
                                               << (form + QStringList{"website", "image:shop.png"});
    }

    void verificationSendsTheFormsFields()
    {
        QFETCH(QString, website);
        QFETCH(bool, withPhoto);
        QFETCH(QStringList, keys);
        // A fresh server for each row, so the recorded requests come only from this row.
        TestHttpServer service;
        service.reply(QStringLiteral("/api/send-signup-otp"), 200,
                      R"({"status": 1, "message": "OTP sent to your email"})");
        // Wraps the recorded session as {"status":1,"data":session}, the shape of a successful
        // verification.
        QFile answer(QStringLiteral(TAVRI_TEST_DATA_DIR "/records/auth_response.json"));
        QVERIFY(answer.open(QIODevice::ReadOnly));
        const QJsonObject session = QJsonDocument::fromJson(answer.readAll()).object();
        service.reply(QStringLiteral("/api/verify-signup-otp"), 200,
                      QJsonDocument(QJsonObject{{"status", 1}, {"data", session}}).toJson());
        // Points the app's API configuration at this server.
        service.configureApis();

        TestMachine machine;
        std::unique_ptr<TestApp> app = AuthFlowSession::start(machine);
        AuthFlowSession::click(*app, "signUpLink");
        fill(*app, "businessNameField", QStringLiteral("Corner Shop"));
        fill(*app, "businessEmailField", QStringLiteral("corner@shop.test"));
        fill(*app, "businessPhoneField", QStringLiteral("+1 555 0100"));
        fill(*app, "businessAddressField", QStringLiteral("1 Main St"));
        // The website field is typed only when the row has one, so the empty rows leave it
        // untouched.
        if (!website.isEmpty())
            fill(*app, "websiteField", website);
        fill(*app, "passwordField", QStringLiteral("secret123"));
        fill(*app, "confirmPasswordField", QStringLiteral("secret123"));
        if (withPhoto) {
            g_picker->path = m_files.filePath(QStringLiteral("shop.png"));
            AuthFlowSession::click(*app, "photoUploadField");
        }
        AuthFlowSession::click(*app, "nextButton");
        QTRY_VERIFY(qobject_cast<OtpVerificationScreen*>(app->navigator()->top()));
        auto* codeScreen = qobject_cast<OtpVerificationScreen*>(app->navigator()->top());
        // Focus is given to the first box explicitly before typing.
        codeScreen->codeRow()->box(0)->setFocus();
        for (const QChar digit : kCode)
            QTest::keyClicks(QApplication::focusWidget(), QString(digit));
        // Reaching the pending screen shows the canned verification answer was accepted.
        QTRY_VERIFY(qobject_cast<RegistrationPendingScreen*>(app->navigator()->top()));

        QList<RecordedRequest> sent;
        // Keeps only verification requests; exactly one must have been sent.
        for (const RecordedRequest& request : service.requests())
            if (request.url.path() == QLatin1String("/api/verify-signup-otp"))
                sent.append(request);
        QCOMPARE(sent.size(), 1);
        const RecordedRequest request = sent.first();
        QCOMPARE(request.method, QByteArray("POST"));
        // Registration is sent without a token, so no authorization header may appear.
        QVERIFY(!request.headers.contains("authorization"));
        // The expected value for each key. "website" is compared only when it is among the row's
        // keys.
        const QHash<QString, QString> typed{{"email", "corner@shop.test"}, {"otp", kCode},
                                            {"name", "Corner Shop"},       {"password", "secret123"},
                                            {"phone", "+1 555 0100"},      {"address", "1 Main St"},
                                            {"website", website}};
        // Multipart branch: the part order must match exactly, and every text part is compared
        // while the binary image part is skipped.
        if (withPhoto) {
            QVERIFY(request.headers.value("content-type").startsWith("multipart/form-data"));
            QCOMPARE(partNames(request.body), keys);
            for (const QString& key : keys)
                if (!key.startsWith(QLatin1String("image")))
                    QCOMPARE(partValue(request.body, key), typed.value(key));
            // Returns so the JSON checks below run only for rows without a photo.
            return;
        }
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        // Comparing keys() also proves that "website" is absent when none was typed.
        QCOMPARE(body.keys(), keys);
        for (const QString& key : keys)
            QCOMPARE(body.value(key), QJsonValue(typed.value(key)));
    }
};

QTEST_MAIN(TestSignupRequest)
#include "tst_signup_request.moc"
