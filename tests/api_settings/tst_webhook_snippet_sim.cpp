// The documented requests really work: snippets built for templates stored on the local service, pasted into
// a shell with the account's webhook token, send an SMS and an e-mail through tavri-sim.
#include "core/apis.h"
#include "core/webhook_docs/webhook_snippet.h"
#include "models/template.h"
#include "support/sim_process.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// Runs one end-to-end case. The sim gives alice a session token and a separate webhook token. The
// templates are stored with the session token, and only the pasted snippets use the webhook token.
class TestWebhookSnippetSim : public QObject
{
    Q_OBJECT

private slots:
    void pastedSnippetsSendThroughTheLocalService();

private:
    // Runs the snippet in sh; gives the service's status and decoded answer.
    static QPair<int, QJsonObject> runPasted(QString snippet, const QString& token);
};

// Each "curl " in the snippet is rewritten to run silently and to print a newline and the HTTP
// status after the body, so stdout ends in the status. For example, an output of {"status":1}
// followed by 200 on its own line splits at the last newline into 200 and the object {"status":1}.
QPair<int, QJsonObject> TestWebhookSnippetSim::runPasted(QString snippet, const QString& token)
{
    snippet.replace(QStringLiteral("YOUR_TOKEN"), token);
    snippet.replace(QStringLiteral("curl "), QStringLiteral("curl -s -w '\\n%{http_code}' "));
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("sh")), {QStringLiteral("-c"), snippet});
    // An HTTP error such as 401 still leaves curl's exit code at 0, because no -f is added. So
    // only a 20 second timeout or a failing shell gives the -1 status.
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {-1, {}};
    const QByteArray out = process.readAllStandardOutput();
    const qsizetype split = out.lastIndexOf('\n');
    return {out.mid(split + 1).toInt(), QJsonDocument::fromJson(out.left(split)).object()};
}

void TestWebhookSnippetSim::pastedSnippetsSendThroughTheLocalService()
{
    // Missing tools skip the case instead of failing it.
    if (QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("sh")).isEmpty())
        QSKIP("curl or sh is not installed");
    SimProcess sim;
    QVERIFY2(sim.isRunning(), qPrintable(sim.output()));
    const SimProcess::Account alice = sim.createAccount();
    const SimProcess::Reply generated =
        sim.request("POST", QStringLiteral("webhook-token/generate"), QJsonObject{}, alice.token);
    const QString webhookToken =
        generated.data().toObject().value(QStringLiteral("webhook_token")).toString();
    QVERIFY2(!webhookToken.isEmpty(), generated.body.constData());
    QCOMPARE(sim.request("POST", QStringLiteral("v1/gateway/devices/register"),
                         QJsonObject{{"name", "Shop phone"}}, alice.token)
                 .status,
             200);

    const SimProcess::Reply sms = sim.request(
        "POST", QStringLiteral("templates"),
        QJsonObject{{"type", "SMS"}, {"name", "Reminder"}, {"message", "See you {{date}}"}}, alice.token);
    QCOMPARE(sms.status, 201);
    const SimProcess::Reply email = sim.request(
        "POST", QStringLiteral("templates"),
        QJsonObject{{"type", "Email"},
                    {"name", "Order confirmation"},
                    {"message", "Thanks"},
                    {"subject", "Your order"},
                    {"html_body", "<p>Hi {{client_name}}</p><ul>{{#items}}<li>{{product}} x {{qty}}</li>"
                                  "{{/items}}</ul>"}},
        alice.token);
    QCOMPARE(email.status, 201);
    // The e-mail snippet is built from the parsed stored template, so the service's answer must
    // carry a slug.
    const Template emailTemplate = Template::fromJson(email.object());
    QVERIFY(emailTemplate.slug.has_value());

    // Set before either snippet is built; the snippets are expected to address the sim configured
    // here.
    Apis::configure(sim.host(), QStringLiteral("http://"), sim.webAddress().toString());

    const auto smsAnswer =
        runPasted(WebhookSnippet::apiSnippet(Template::fromJson(sms.object())), webhookToken);
    QCOMPARE(smsAnswer.first, 200);
    // Status 1 is the success flag of the service's envelope, checked in addition to the HTTP 200.
    QCOMPARE(smsAnswer.second.value(QStringLiteral("status")).toInt(), 1);

    const auto emailAnswer = runPasted(WebhookSnippet::buildSnippet(emailTemplate), webhookToken);
    QCOMPARE(emailAnswer.first, 200);
    QCOMPARE(emailAnswer.second.value(QStringLiteral("status")).toInt(), 1);
    // The sent mail is looked up with the session token and must name the recipient taken from the
    // snippet's example data.
    const SimProcess::Reply sent =
        sim.request("GET", QStringLiteral("sent-emails"), QJsonValue::Undefined, alice.token);
    QVERIFY2(sent.body.contains("john@example.com"), sent.body.constData());
    // The example template data filled the template's placeholders and its section.
    QVERIFY2(sent.body.contains("<p>Hi value</p><ul><li>value x value</li></ul>"), sent.body.constData());

    // Without the token filled in the service refuses the request.
    QCOMPARE(runPasted(WebhookSnippet::buildSnippet(emailTemplate), QStringLiteral("YOUR_TOKEN")).first, 401);
}

QTEST_GUILESS_MAIN(TestWebhookSnippetSim)
#include "tst_webhook_snippet_sim.moc"
