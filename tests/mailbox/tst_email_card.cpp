// What a mailbox card and the detail dialog show, worked out from the record: the card's date rules, the
// heading and unread rules, the avatar letter, the body fallbacks, the reply subject and the bounding of
// very long bodies.
#include "core/iso_date_time.h"
#include "views/mailbox/compose_email_dialog.h"
#include "views/mailbox/email_body_text.h"
#include "views/mailbox/email_card.h"
#include "views/mailbox/email_detail_dialog.h"

#include <QTest>

namespace {
// Fixed "now" passed to every date call so the results do not follow the real clock. At 15:30 UTC,
// 3 hours back is 12:30, and 40 days back, across a 28-day February, is Jan 31.
const QDateTime kNow = QDateTime(QDate(2026, 3, 12), QTime(15, 30), Qt::UTC); // a Thursday

// Builds a record with a single moment: sentAt when sent is true, otherwise receivedAt.
ReceivedEmail at(const QDateTime& moment, bool sent)
{
    ReceivedEmail email;
    (sent ? email.sentAt : email.receivedAt) = DateTime(moment);
    return email;
}
} // namespace

class TestEmailCard : public QObject
{
    Q_OBJECT

private slots:
    // The rows pin the thresholds to elapsed time, not to the calendar day. Under 24 hours shows
    // the clock even when the date is yesterday (23 hours back is 16:30 on Mar 11). From 24 hours
    // up to just under 7 days shows the weekday. Seven days or more shows month and day. Future
    // moments follow the same rule by distance, so 2 days ahead is Saturday.
    void formatDate_data()
    {
        QTest::addColumn<qint64>("secondsAgo"); // negative: in the future
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("expected");
        const qint64 hour = 3600;
        const qint64 day = 24 * hour;
        QTest::newRow("3 hours ago: time") << 3 * hour << false << "12:30";
        QTest::newRow("just now") << qint64(0) << false << "15:30";
        QTest::newRow("23 hours ago, yesterday's date: still day 0") << 23 * hour << false << "16:30";
        QTest::newRow("exactly one day: weekday") << day << false << "Wed";
        QTest::newRow("3 days ago: weekday") << 3 * day << false << "Mon";
        QTest::newRow("6 days 23 hours: weekday") << 6 * day + 23 * hour << false << "Thu";
        QTest::newRow("7 days: month and day") << 7 * day << false << "Mar 05";
        QTest::newRow("8 days ago: month and day") << 8 * day << false << "Mar 04";
        QTest::newRow("sent 3 hours ago") << 3 * hour << true << "12:30";
        QTest::newRow("sent 40 days ago") << 40 * day << true << "Jan 31";
        QTest::newRow("5 hours ahead: day 0") << -5 * hour << false << "20:30";
        QTest::newRow("2 days ahead: weekday") << -2 * day << false << "Sat";
    }
    void formatDate()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(bool, sent);
        QFETCH(QString, expected);
        // Negating secondsAgo turns the negative rows into moments after kNow.
        QCOMPARE(EmailCard::formatDate(at(kNow.addSecs(-secondsAgo), sent), sent, kNow), expected);
    }

    void formatDateWithoutMoment_data()
    {
        QTest::addColumn<bool>("sent");
        QTest::newRow("received without received_at") << false;
        QTest::newRow("sent without sent_at") << true;
    }
    void formatDateWithoutMoment()
    {
        QFETCH(bool, sent);
        // The other list's moment is there, but not the one this card reads.
        const ReceivedEmail email = at(kNow, !sent);
        // A missing moment gives an empty string rather than falling back to the other list's
        // moment.
        QCOMPARE(EmailCard::formatDate(email, sent, kNow), QString());
    }

    void headingAndUnread_data()
    {
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QVariant>("fromName");
        QTest::addColumn<QVariant>("fromEmail");
        QTest::addColumn<QVariant>("toName");
        QTest::addColumn<QVariant>("isRead");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<bool>("unread");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("nameLine");
        // An invalid QVariant means the field is left unset on the record, which is not the same
        // as setting it to an empty string.
        const QVariant none;
        QTest::newRow("received, named, unread") << false << QVariant("ann") << QVariant("a@x.test") << none
                                                 << QVariant(false) << "ann" << true << "email"
                                                 << "A"
                                                 << "ann";
        QTest::newRow("received without is_read counts as read")
            << false << QVariant("Bob") << QVariant("b@x.test") << none << none << "Bob" << false
            << "mail_outline"
            << "B"
            << "Bob";
        QTest::newRow("received, no name: the address")
            << false << none << QVariant("carl@x.test") << none << QVariant(true) << "carl@x.test" << false
            << "mail_outline"
            << "C"
            << "carl@x.test";
        QTest::newRow("received, neither: empty, U")
            << false << none << none << none << QVariant(false) << "" << true << "email"
            << "U"
            << "";
        // An empty name is kept as the heading, so the address is used only when the name is
        // absent, and the letter becomes U when the heading is empty.
        QTest::newRow("received, empty name: U, no fallback")
            << false << QVariant("") << QVariant("d@x.test") << none << QVariant(true) << "" << false
            << "mail_outline"
            << "U"
            << "";
        // Sent rows are never unread, even with is_read false. They always get the send icon and a
        // name line that starts with "To: ".
        QTest::newRow("sent with a name")
            << true << none << none << QVariant("dora") << QVariant(false) << "dora" << false << "send"
            << "D"
            << "To: dora";
        QTest::newRow("sent without a name: the address")
            << true << none << none << none << none << "to@x.test" << false << "send"
            << "T"
            << "To: to@x.test";
    }
    void headingAndUnread()
    {
        QFETCH(bool, sent);
        QFETCH(QVariant, fromName);
        QFETCH(QVariant, fromEmail);
        QFETCH(QVariant, toName);
        QFETCH(QVariant, isRead);
        ReceivedEmail email;
        // Always set, so sent rows without to_name have an address to fall back on, which gives
        // the letter T.
        email.toEmail = QStringLiteral("to@x.test");
        if (fromName.isValid())
            email.fromName = fromName.toString();
        if (fromEmail.isValid())
            email.fromEmail = fromEmail.toString();
        if (toName.isValid())
            email.toName = toName.toString();
        if (isRead.isValid())
            email.isRead = isRead.toBool();
        QTEST(EmailCard::heading(email, sent), "heading");
        QTEST(EmailCard::isUnread(email, sent), "unread");
        QTEST(EmailCard::iconName(email, sent), "icon");
        QTEST(EmailDetailDialog::avatarLetter(email, sent), "letter");
        QTEST(EmailDetailDialog::nameLine(email, sent), "nameLine");
    }

    void bodyFallbacks_data()
    {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<QVariant>("html");
        QTest::addColumn<QString>("expected");
        const QVariant none;
        QTest::newRow("text first") << QVariant("Hello") << QVariant("<p>Hi</p>") << "Hello";
        // The text wins whenever it is present, even when empty; html is used only without it and
        // comes back with its markup.
        QTest::newRow("empty text is still the text") << QVariant("") << QVariant("<p>Hi</p>") << "";
        QTest::newRow("html with its tags")
            << none << QVariant("<p>Hi <b>there</b></p>") << "<p>Hi <b>there</b></p>";
        QTest::newRow("neither") << none << none << "No content";
    }
    void bodyFallbacks()
    {
        QFETCH(QVariant, text);
        QFETCH(QVariant, html);
        ReceivedEmail email;
        if (text.isValid())
            email.bodyText = text.toString();
        if (html.isValid())
            email.bodyHtml = html.toString();
        QTEST(EmailDetailDialog::bodyText(email), "expected");
    }

    // Asking for the sent moment of a record that has only a received one finds nothing, so the
    // third argument supplies the moment. Both results use month, two-digit day, year and 24-hour
    // time.
    void momentText()
    {
        const ReceivedEmail email = at(QDateTime(QDate(2026, 3, 5), QTime(14, 7), Qt::UTC), false);
        QCOMPARE(EmailDetailDialog::momentText(email, false), QStringLiteral("Mar 05, 2026 14:07"));
        // Absent: the moment the dialog opens.
        QCOMPARE(EmailDetailDialog::momentText(email, true, kNow), QStringLiteral("Mar 12, 2026 15:30"));
    }

    void replySubject_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Invoice"
                               << "Re: Invoice";
        // The prefix is added unconditionally, so an existing "Re: " is not detected.
        QTest::newRow("already a reply: twice") << "Re: Invoice"
                                                << "Re: Re: Invoice";
        QTest::newRow("empty") << ""
                               << "Re: ";
    }
    void replySubject()
    {
        QFETCH(QString, subject);
        QTEST(ComposeEmailDialog::replySubject(subject), "expected");
    }

    void longBodiesAreBounded_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("short text unchanged") << QStringLiteral("Hello\nworld") << false;
        // 3000 words make 15000 characters on one line, and like the 5000 unbroken x's below they
        // must only be broken into lines. Only the 5 MB row (5,242,880 characters) is expected to
        // be cut.
        QTest::newRow("one long line of words") << QStringLiteral("word ").repeated(3000) << false;
        QTest::newRow("one long line without spaces") << QString(5000, QLatin1Char('x')) << false;
        QTest::newRow("5 MB on one line") << QString(5 * 1024 * 1024, QLatin1Char('y')) << true;
    }
    void longBodiesAreBounded()
    {
        QFETCH(QString, body);
        QFETCH(bool, shortened);
        const QString shown = EmailBodyText::prepare(body);
        const QStringList lines = shown.split(QLatin1Char('\n'));
        for (const QString& line : lines)
            QVERIFY2(line.size() <= EmailBodyText::kMaxLine + 1, qPrintable(QString::number(line.size())));
        if (!shortened) {
            // Nothing lost: only line breaks were added, and spaces kept where the breaks fell.
            QString joined = shown;
            // Removing every newline from both sides must give equal strings, which shows that
            // prepare only inserted breaks.
            joined.remove(QLatin1Char('\n'));
            QString original = body;
            original.remove(QLatin1Char('\n'));
            QCOMPARE(joined, original);
        } else {
            // The cut body ends with the note built from the kept limit and the original length.
            QVERIFY(shown.endsWith(EmailBodyText::shortenedNote(EmailBodyText::kMaxChars, body.size())));
            // A cut body stays below kMaxChars plus a margin of one five-hundredth of it plus 200
            // characters, so the breaks and the note added after cutting cannot grow it far past
            // the limit.
            QVERIFY(shown.size() < EmailBodyText::kMaxChars + EmailBodyText::kMaxChars / 500 + 200);
        }
    }
};

QTEST_MAIN(TestEmailCard)
#include "tst_email_card.moc"
