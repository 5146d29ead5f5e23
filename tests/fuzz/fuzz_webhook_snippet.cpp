// The webhook request snippet and the template data helper under it. The first byte picks the template's
// shape (e-mail or not, with a slug, with an HTML body, text as UTF-16 or UTF-8); the rest holds the web
// address, the slug and the body, split at zero bytes. The snippet is printable ASCII on its lines, a POSIX
// shell makes exactly the expected words of it (checked here by a parser of the shell's quoting, and in the
// replay test by sh itself), the address word keeps the address, and the body word is the JSON it shows.
#include "core/webhook_docs/snippet_text.h"
#include "core/webhook_docs/template_data_json.h"
#include "core/webhook_docs/webhook_snippet.h"
#include "fuzz_target.h"
#include "models/template.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

#ifndef TAVRI_FUZZING
#include <QCoreApplication>
#include <QProcess>
#endif

namespace {
QString text(const QByteArray& bytes, bool utf16)
{
    if (!utf16)
        return QString::fromUtf8(bytes);
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

// The words a POSIX shell makes of text, for the quoting a snippet may use: blanks and line feeds end a
// word, a backslash before a line feed joins the lines, a backslash keeps the next character, single quotes
// keep everything up to the next single quote, double quotes keep everything but a backslash before \, ",
// $, ` or a line feed. Nothing when a character outside quotes (or $ and ` inside double quotes) would make
// the shell do something else than pass words to the command.
std::optional<QStringList> shellWords(const QString& script)
{
    static const QString special = QStringLiteral("|&;<>()$`*?[#~");
    QStringList words;
    QString word;
    bool inWord = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (c == QLatin1Char('\\')) {
            if (++i == script.size())
                return std::nullopt;
            if (script.at(i) != QLatin1Char('\n')) {
                word += script.at(i);
                inWord = true;
            }
        } else if (c == QLatin1Char('\'')) {
            const qsizetype close = script.indexOf(QLatin1Char('\''), i + 1);
            if (close < 0)
                return std::nullopt;
            word += script.mid(i + 1, close - i - 1);
            i = close;
            inWord = true;
        } else if (c == QLatin1Char('"')) {
            for (++i;; ++i) {
                if (i == script.size())
                    return std::nullopt;
                const QChar d = script.at(i);
                if (d == QLatin1Char('"'))
                    break;
                if (d == QLatin1Char('$') || d == QLatin1Char('`'))
                    return std::nullopt;
                if (d == QLatin1Char('\\') && i + 1 < script.size() &&
                    QStringLiteral("\\\"$`\n").contains(script.at(i + 1))) {
                    if (script.at(++i) != QLatin1Char('\n'))
                        word += script.at(i);
                } else {
                    word += d;
                }
            }
            inWord = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else if (special.contains(c)) {
            return std::nullopt;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.append(word);
    return words;
}

#ifndef TAVRI_FUZZING
// The arguments sh itself passes to curl for the snippet (a function that prints them), the first included.
QStringList shArguments(const QString& snippet)
{
    QProcess sh;
    const QString script =
        QStringLiteral("curl() { printf '%s\\0' curl \"$@\"; }\n") + snippet + QLatin1Char('\n');
    sh.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    FUZZ_REQUIRE(sh.waitForFinished(30000));
    FUZZ_REQUIRE(sh.exitStatus() == QProcess::NormalExit && sh.exitCode() == 0);
    QByteArray out = sh.readAllStandardOutput();
    FUZZ_REQUIRE(out.endsWith('\0'));
    out.chop(1);
    QStringList words;
    for (const QByteArray& word : out.split('\0'))
        words.append(QString::fromUtf8(word));
    return words;
}
#endif

bool printableLines(const QString& snippet)
{
    for (const QChar c : snippet)
        if (c != QLatin1Char('\n') && (c.unicode() < 0x20 || c.unicode() > 0x7e))
            return false;
    return true;
}

void checkTemplateData(const QString& body)
{
    const QString data = TemplateDataJson::buildTemplateDataJson(body);
    if (data.isEmpty())
        return;
    FUZZ_REQUIRE(printableLines(data));
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QStringLiteral("{%1}").arg(data).toUtf8(), &error);
    FUZZ_REQUIRE(error.error == QJsonParseError::NoError && doc.isObject() && !doc.object().isEmpty());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
#ifndef TAVRI_FUZZING
    static QCoreApplication app(*argc, *argv);
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t shape = data[0];
    const bool email = shape & 1;
    const bool utf16 = shape & 8;
    const QList<QByteArray> fields = fuzzBytes(data + 1, size - 1).split('\0');
    const QString webAddress = text(fields.value(0), utf16);

    Template t;
    t.type = email ? QStringLiteral("Email") : QStringLiteral("SMS");
    if (shape & 2)
        t.slug = text(fields.value(1), utf16);
    const QString body = text(fields.value(2), utf16);
    if (shape & 4)
        t.htmlBody = body;
    else
        t.message = body;

    checkTemplateData(body);
    const QString snippet = WebhookSnippet::buildSnippet(t, webAddress);
    FUZZ_REQUIRE(printableLines(snippet));

    const std::optional<QStringList> words = shellWords(snippet);
    FUZZ_REQUIRE(words.has_value());
    FUZZ_REQUIRE(words->size() == 11);
    FUZZ_REQUIRE(words->mid(0, 4) == QStringList({"curl", "-g", "-X", "POST"}));
    FUZZ_REQUIRE(words->at(5) == QLatin1String("-H") && words->at(7) == QLatin1String("-H"));
    FUZZ_REQUIRE(words->at(6) == QLatin1String("X-Webhook-Token: YOUR_TOKEN"));
    FUZZ_REQUIRE(words->at(8) == QLatin1String("Content-Type: application/json"));
    FUZZ_REQUIRE(words->at(9) == QLatin1String("-d"));

    // The address word: the address itself, every byte outside printable ASCII percent-encoded.
    const QString endpoint = webAddress + (email ? QStringLiteral("/api/webhook/send-email")
                                                 : QStringLiteral("/api/webhook/send-sms"));
    const QString url = words->at(4);
    for (const QChar c : url)
        FUZZ_REQUIRE(c.unicode() > 0x20 && c.unicode() < 0x7f && c != QLatin1Char('\''));
    if (!endpoint.contains(QLatin1Char('%')))
        FUZZ_REQUIRE(QByteArray::fromPercentEncoding(url.toLatin1()) == endpoint.toUtf8());

    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(words->at(10).toUtf8(), &error);
    FUZZ_REQUIRE(error.error == QJsonParseError::NoError && doc.isObject());
    const QJsonObject request = doc.object();
    if (email) {
        FUZZ_REQUIRE(request.value(QLatin1String("to_email")) ==
                     QLatin1String(WebhookSnippet::kExampleRecipient));
        const QString slug = t.slug.value_or(QStringLiteral("template-slug"));
        // JSON text cannot carry half a surrogate pair back.
        if (slug.isValidUtf16())
            FUZZ_REQUIRE(request.value(QLatin1String("template_slug")).toString() == slug);
        const QJsonValue templateData = request.value(QLatin1String("template_data"));
        FUZZ_REQUIRE(templateData.isUndefined() || templateData.isObject());
    } else {
        FUZZ_REQUIRE(request.keys() == QStringList({"message", "phone"}));
    }

#ifndef TAVRI_FUZZING
    FUZZ_REQUIRE(shArguments(snippet) == *words);
#endif
    return 0;
}
