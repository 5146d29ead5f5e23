// The eight built-in e-mail templates: order, categories, the rules every body follows, and the sample
// values of their preview.
#include "core/placeholder_samples.h"
#include "models/email_template_presets.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Registers the preset type with Qt's meta-type system so it can serve as a QTest data column and
// be read back with QFETCH in bodiesFollowTheRules.
Q_DECLARE_METATYPE(EmailTemplatePreset)

class TestEmailTemplatePresets : public QObject
{
    Q_OBJECT

private slots:
    void presetsInGalleryOrder();
    void categoriesSortedAndFiltered();
    void bodiesFollowTheRules_data();
    void bodiesFollowTheRules();
    void gradientBannersAndButtons();
    void sampleValuesReplaceEveryOccurrence_data();
    void sampleValuesReplaceEveryOccurrence();
};

void TestEmailTemplatePresets::presetsInGalleryOrder()
{
    // Titles are collected in the order all() returns them. The comparison below fixes that order,
    // and the checks by index in this file rely on it: 3 is Newsletter, 5 is Feedback Request and
    // 6 is Welcome Email.
    QStringList titles;
    for (const EmailTemplatePreset& preset : EmailTemplatePresets::all())
        titles.append(preset.title);
    QCOMPARE(titles,
             (QStringList{"Appointment Reminder", "Appointment Confirmation", "Special Offer", "Newsletter",
                          "Thank You", "Feedback Request", "Welcome Email", "Payment Receipt"}));
    const EmailTemplatePreset& newsletter = EmailTemplatePresets::all().at(3);
    QCOMPARE(newsletter.subject, QStringLiteral("{{business_name}} - Monthly Newsletter"));
    QCOMPARE(newsletter.description, QStringLiteral("Monthly newsletter template"));
    QCOMPARE(newsletter.category, QStringLiteral("Marketing"));
    QCOMPARE(EmailTemplatePresets::all().at(0).subject,
             QStringLiteral("Reminder: Your Appointment on {{appoint_date}}"));
    QCOMPARE(EmailTemplatePresets::all().at(5).subject,
             QStringLiteral("How was your experience with {{business_name}}?"));
}

void TestEmailTemplatePresets::categoriesSortedAndFiltered()
{
    // The categories come back sorted alphabetically, with each category once. The gallery order
    // would put Marketing second, but sorting puts Follow-up before it.
    QCOMPARE(EmailTemplatePresets::categories(),
             (QStringList{"Appointments", "Follow-up", "Marketing", "Notifications"}));
    // Maps a category to the titles of its presets, in the order getByCategory returns them.
    const auto titlesOf = [](const QString& category) {
        QStringList titles;
        for (const EmailTemplatePreset& preset : EmailTemplatePresets::getByCategory(category))
            titles.append(preset.title);
        return titles;
    };
    // Within a category the presets keep their gallery order, so Reminder comes before
    // Confirmation even though Confirmation would sort first.
    QCOMPARE(titlesOf("Appointments"), (QStringList{"Appointment Reminder", "Appointment Confirmation"}));
    QCOMPARE(titlesOf("Follow-up"), (QStringList{"Thank You", "Feedback Request"}));
    QCOMPARE(titlesOf("Marketing"), (QStringList{"Special Offer", "Newsletter"}));
    QCOMPARE(titlesOf("Notifications"), (QStringList{"Welcome Email", "Payment Receipt"}));
    // Exact text only.
    QVERIFY(titlesOf("marketing").isEmpty());
    // A trailing space is enough to miss, so callers must pass the category name unchanged.
    QVERIFY(titlesOf("Marketing ").isEmpty());
    // No preset has an empty category, so an empty filter selects nothing rather than everything.
    QVERIFY(titlesOf("").isEmpty());
}

void TestEmailTemplatePresets::bodiesFollowTheRules_data()
{
    // Adds one row per preset, tagged with its title, so a failing rule names the template that
    // broke it.
    QTest::addColumn<EmailTemplatePreset>("preset");
    for (const EmailTemplatePreset& preset : EmailTemplatePresets::all())
        QTest::newRow(qPrintable(preset.title)) << preset;
}

void TestEmailTemplatePresets::bodiesFollowTheRules()
{
    QFETCH(EmailTemplatePreset, preset);
    const QString& html = preset.html;
    // The body's length must lie in the closed range 587 to 1251 characters. On failure the
    // message prints the actual size.
    QVERIFY2(html.size() >= 587 && html.size() <= 1251, qPrintable(QString::number(html.size())));

    // A fragment: no document elements, no style sheets, no scripts, no images.
    static const QRegularExpression documentTags(QStringLiteral("<(html|head|body|style|script|img|link)\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    // The word boundary after the tag name means "<header" or "<bodyx" does not match, while "<IMG
    // src" does, because matching ignores case.
    QVERIFY(!documentTags.match(html).hasMatch());

    // One element per line, every line ending with a line feed.
    QVERIFY(html.endsWith(QLatin1Char('\n')));
    // Dropping the final line feed before splitting avoids a trailing empty piece. For example,
    // "<p>a</p>\n<br>\n" gives exactly ["<p>a</p>", "<br>"].
    const QStringList lines = html.chopped(1).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // Every line opens with '<' and closes with '>', so text never sits between two elements
        // on separate lines.
        QVERIFY2(line.startsWith(QLatin1Char('<')) && line.endsWith(QLatin1Char('>')), qPrintable(line));
        // Comparing the line with its trimmed form forbids indentation and trailing spaces;
        // together with the empty check it also rules out blank lines.
        QVERIFY2(!line.trimmed().isEmpty() && line == line.trimmed(), qPrintable(line));
    }

    // Only the editor's six placeholders.
    const QStringList allowed = EmailTemplatePresets::placeholders();
    // The allowed list must hold exactly six names. Any name added to placeholders() changes this
    // count and fails here first.
    QCOMPARE(allowed.size(), 6);
    // Matches "{{", then anything without '}', then "}}". A padded "{{ client_name }}" is captured
    // with its spaces and then fails the allowed check.
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{[^}]*\\}\\}"));
    QSet<QString> used;
    // The subject is checked together with the body, so a placeholder used only in the subject,
    // such as {{appoint_date}} in the reminder, must be allowed too.
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(html + preset.subject))
        used.insert(match.captured());
    for (const QString& name : std::as_const(used))
        QVERIFY2(allowed.contains(name), qPrintable(name));
    // No stray braces that are not a placeholder.
    QString rest = html;
    // After every well-formed placeholder is removed, any "{{" or "}}" left over comes from a
    // malformed one, such as "{{client_name}" or a lone "}}".
    rest.remove(placeholder);
    QVERIFY(!rest.contains(QStringLiteral("{{")) && !rest.contains(QStringLiteral("}}")));

    // The greeting puts the comma directly after the name, as in "Dear {{client_name}},".
    QVERIFY(html.contains(QStringLiteral("{{client_name}},")));
    // Signed off with a line break right before the last {{business_name}}.
    const qsizetype last = html.lastIndexOf(QStringLiteral("{{business_name}}"));
    // The last {{business_name}} must exist and must not open the body. The text before it must
    // end in "<br>", as in "Best regards,<br>{{business_name}}".
    QVERIFY(last > 0);
    QVERIFY(html.left(last).endsWith(QStringLiteral("<br>")));
    // The body itself never loads anything.
    QVERIFY(!html.contains(QStringLiteral("http:")) && !html.contains(QStringLiteral("https:")));
    QVERIFY(!html.contains(QStringLiteral("url(")));
}

void TestEmailTemplatePresets::gradientBannersAndButtons()
{
    // The whole declaration is matched literally, spacing and stops included. A gradient written
    // any other way is not counted.
    const QString gradient = QStringLiteral("background: linear-gradient(135deg, #667eea 0%, #764ba2 100%)");
    QStringList withGradient;
    QStringList withButton;
    for (const EmailTemplatePreset& preset : EmailTemplatePresets::all()) {
        if (preset.html.contains(gradient))
            withGradient.append(preset.title);
        // Both properties only need to appear somewhere in the body, not on the same element.
        if (preset.html.contains(QStringLiteral("display: inline-block")) &&
            preset.html.contains(QStringLiteral("border-radius")))
            withButton.append(preset.title);
    }
    // Both lists follow the order of all(), so the expected lists are in gallery order.
    QCOMPARE(withGradient, (QStringList{"Special Offer", "Welcome Email"}));
    QCOMPARE(withButton, (QStringList{"Special Offer", "Feedback Request", "Welcome Email"}));
    // Index 6 is the Welcome Email. Counting "<li>" finds only items without attributes, and
    // exactly three are required.
    QVERIFY(EmailTemplatePresets::all().at(6).html.contains(QStringLiteral("<ul")));
    QCOMPARE(EmailTemplatePresets::all().at(6).html.count(QStringLiteral("<li>")), 3);
}

void TestEmailTemplatePresets::sampleValuesReplaceEveryOccurrence_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Fixes the sample value of each of the six placeholders, in one string separated by '|'.
    QTest::newRow("each placeholder")
        << "{{client_name}}|{{business_name}}|{{service_name}}|{{appoint_date}}|{{appoint_time}}|{{tiny_url}}"
        << "John Doe|Your Business|Service Name|Jan 25, 2026|10:00 AM|https://example.com/r/abc123";
    QTest::newRow("every occurrence") << "{{client_name}} and {{client_name}}"
                                      << "John Doe and John Doe";
    // Only the exact name in double braces with no inner spaces is replaced. Camel case, padded
    // names and section markers are left as written.
    QTest::newRow("others stay") << "{{clientName}} {{ client_name }} {{#items}}"
                                 << "{{clientName}} {{ client_name }} {{#items}}";
    QTest::newRow("nothing to replace") << "plain"
                                        << "plain";
}

void TestEmailTemplatePresets::sampleValuesReplaceEveryOccurrence()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(PlaceholderSamples::replacePlaceholders(text), expected);
    // The host of the sample link is checked separately from the expected strings, and on every
    // row.
    QVERIFY(QUrl(PlaceholderSamples::tinyUrl()).host() == QStringLiteral("example.com"));
}

// Runs without an application object, since nothing here creates widgets.
QTEST_APPLESS_MAIN(TestEmailTemplatePresets)
#include "tst_email_template_presets.moc"
