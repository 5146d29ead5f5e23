// The history list: the model's rows and device tags (the first device's name when a message's device is not
// listed), the badge of a received message, the client's name beside a client's number, the time pattern, and
// a history of 10,000 messages laid out and scrolled through a real list view.
#include "views/messaging/message_history_delegate.h"
#include "views/messaging/message_history_model.h"

#include <QAbstractItemModelTester>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {
// Builds a device with only its id and name set; every other field keeps its default.
DeviceModel device(qint64 id, const QString& name)
{
    DeviceModel d;
    d.id = id;
    d.name = name;
    return d;
}

// Builds a message with a fixed UTC creation time and the type "sent". The address comes from the
// id padded to five digits: id 1 gives "+614000" + "00001" = "+61400000001".
SmsModel sms(qint64 id, qint64 deviceId, const QString& status, const QString& body = QStringLiteral("Hello"))
{
    SmsModel m;
    m.id = id;
    m.deviceId = deviceId;
    // The padding keeps every address the same length, so id 42 gives "+61400000042".
    m.address = QStringLiteral("+614000%1").arg(id, 5, 10, QLatin1Char('0'));
    m.body = body;
    m.type = QStringLiteral("sent");
    m.status = status;
    m.createdAt = DateTime(QDateTime(QDate(2026, 3, 5), QTime(14, 7), Qt::UTC));
    return m;
}

// Makes count messages that alternate between the two devices and the two statuses. With i % 3 ==
// 0 a message goes to device 7, otherwise to 9; odd i is "delivered", even i is "sent". So i=0 is
// (7, sent) and i=1 is (9, delivered). Each body is long enough to wrap and be cut by the
// delegate.
QList<SmsModel> manyMessages(int count)
{
    QList<SmsModel> messages;
    // Reserving up front avoids repeated growth when count is 10,000.
    messages.reserve(count);
    for (int i = 0; i < count; ++i)
        messages.append(
            sms(i, i % 3 == 0 ? 7 : 9, i % 2 ? QStringLiteral("delivered") : QStringLiteral("sent"),
                QStringLiteral("Message %1 with a body long enough to wrap onto a second line and "
                               "then some more words so that it is cut with an ellipsis at the end")
                    .arg(i)));
    return messages;
}
} // namespace

class TestMessageHistoryModel : public QObject
{
    Q_OBJECT

private slots:
    void rowsAndDeviceTags_data();
    void rowsAndDeviceTags();
    void timeAndStatus();
    void badgeFollowsDirectionAndStatus_data();
    void badgeFollowsDirectionAndStatus();
    void clientNameBesideAClientsNumber_data();
    void clientNameBesideAClientsNumber();
    void tenThousandMessagesScroll();
};

// The third row uses id 42, which is not in the list, so the tag falls back to the name of the
// list's first entry.
void TestMessageHistoryModel::rowsAndDeviceTags_data()
{
    QTest::addColumn<qint64>("deviceId");
    QTest::addColumn<QString>("tag");
    QTest::newRow("its own device") << qint64(9) << "Van";
    QTest::newRow("the first device") << qint64(7) << "Pixel";
    QTest::newRow("unknown device: the first device's name") << qint64(42) << "Pixel";
}

void TestMessageHistoryModel::rowsAndDeviceTags()
{
    QFETCH(qint64, deviceId);
    QFETCH(QString, tag);
    MessageHistoryModel model;
    // The tester checks the model's signals and index consistency on every change, and reports any
    // breach as a QtTest failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The order matters: Pixel is first, so it is the fallback name for an unlisted id.
    const QList<DeviceModel> devices{device(7, "Pixel"), device(9, "Van")};
    model.setContent({sms(1, deviceId, "sent")}, devices);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0), MessageHistoryModel::DeviceNameRole).toString(), tag);
    // The static helper and the role must agree for the same id and list.
    QCOMPARE(MessageHistoryModel::deviceNameFor(deviceId, devices), tag);
    // No devices at all: no tag.
    model.setContent({sms(1, deviceId, "sent")}, {});
    QCOMPARE(model.data(model.index(0), MessageHistoryModel::DeviceNameRole).toString(), QString());
}

void TestMessageHistoryModel::timeAndStatus()
{
    MessageHistoryModel model;
    // The first body carries markup so that the tooltip's escaping can be checked. The second
    // message's "pending" status is the case that is not delivered.
    model.setContent({sms(1, 7, "delivered", "<b>bold</b>"), sms(2, 7, "pending")}, {device(7, "Pixel")});
    // The expected text is the fixed UTC creation time of sms(), shown with a 12-hour clock and
    // AM/PM.
    QCOMPARE(model.data(model.index(0), MessageHistoryModel::TimeRole).toString(),
             QStringLiteral("Mar 5, 2026 2:07 PM"));
    // Only the "delivered" status sets DeliveredRole here; "pending" on row 1 leaves it false.
    QVERIFY(model.data(model.index(0), MessageHistoryModel::DeliveredRole).toBool());
    QVERIFY(!model.data(model.index(1), MessageHistoryModel::DeliveredRole).toBool());
    QCOMPARE(model.data(model.index(1), MessageHistoryModel::StatusRole).toString(),
             QStringLiteral("pending"));
    // The body's tooltip is escaped: markup shows as written.
    const QString tip = model.data(model.index(0), Qt::ToolTipRole).toString();
    // The tooltip is printed on failure so that the unescaped text is visible.
    QVERIFY2(tip.contains(QStringLiteral("&lt;b&gt;bold&lt;/b&gt;")), qPrintable(tip));
}

void TestMessageHistoryModel::badgeFollowsDirectionAndStatus_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("received");
    QTest::addColumn<QString>("icon");
    QTest::newRow("sent, delivered") << "sent"
                                     << "delivered" << false << "check";
    QTest::newRow("sent, pending") << "sent"
                                   << "pending" << false << "send";
    QTest::newRow("received") << "received"
                              << "received" << true << "inbox";
    // What the device marks as delivered is still a message that came in.
    QTest::newRow("received, delivered") << "received"
                                         << "delivered" << true << "inbox";
    // A type other than "sent" and "received" ("inbox" here) still counts as received and gets the
    // inbox badge.
    QTest::newRow("another incoming type") << "inbox"
                                           << "read" << true << "inbox";
    // An empty type is treated as sent.
    QTest::newRow("no type: sent") << ""
                                   << "sent" << false << "send";
}

void TestMessageHistoryModel::badgeFollowsDirectionAndStatus()
{
    QFETCH(QString, type);
    QFETCH(QString, status);
    QFETCH(bool, received);
    QFETCH(QString, icon);
    MessageHistoryModel model;
    // sms() always sets the type to "sent", so the row's type is overwritten right after.
    SmsModel message = sms(1, 7, status);
    message.type = type;
    model.setContent({message}, {device(7, "Pixel")});
    const QModelIndex row = model.index(0);
    QCOMPARE(row.data(MessageHistoryModel::ReceivedRole).toBool(), received);
    // The badge name is computed by the delegate from the index alone, so no view is needed for
    // this check.
    QCOMPARE(MessageHistoryDelegate::badgeIcon(row), icon);
    const QString spoken = row.data(Qt::AccessibleTextRole).toString();
    // The spoken text opens with the direction, whichever icon or status the row has.
    QVERIFY2(spoken.startsWith(received ? QStringLiteral("Received from ") : QStringLiteral("Sent to ")),
             qPrintable(spoken));
    // Pictures are written only when the variable is set; otherwise no view is built.
    const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR");
    if (!dir.isEmpty()) {
        QListView view;
        view.resize(700, 120);
        view.setModel(&model);
        view.setItemDelegate(new MessageHistoryDelegate(&view));
        // The replace runs on the formatted file name only, not on dir. The tag "sent, delivered"
        // becomes "history_row_sent,_delivered.png".
        view.grab().save(
            dir + QStringLiteral("/history_row_%1.png").arg(QTest::currentDataTag()).replace(u' ', u'_'));
    }
}

void TestMessageHistoryModel::clientNameBesideAClientsNumber_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    // The name carries markup so that the accessible text and the painting are checked with it.
    QTest::newRow("the same number") << "+61400000001"
                                     << "Ann <b>Lee</b>";
    // Spaces in the message's address do not stop the match.
    QTest::newRow("written with spaces") << "+61 400 000 001"
                                         << "Ann <b>Lee</b>";
    // This number matches two clients: "Bob" (stored as "+61 400-000-002") and "Bobby". The
    // expected name is Bob, the earlier one in the list passed to setClients.
    QTest::newRow("the first client of two with one number") << "+61400000002"
                                                             << "Bob";
    // No client has this number, and the client with an empty mobile must not match it either.
    QTest::newRow("a number no client has") << "+61400000009"
                                            << "";
}

void TestMessageHistoryModel::clientNameBesideAClientsNumber()
{
    QFETCH(QString, address);
    QFETCH(QString, name);
    MessageHistoryModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    SmsModel message = sms(1, 7, "delivered");
    message.address = address;
    model.setContent({message}, {device(7, "Pixel")});
    // Before setClients is called, no row has a client name.
    QCOMPARE(model.index(0).data(MessageHistoryModel::ClientNameRole).toString(), QString());
    // Builds a client with only a name and a mobile.
    const auto client = [](const QString& clientName, const QString& mobile) {
        Client c;
        c.name = clientName;
        c.mobile = mobile;
        return c;
    };
    // The clients arrive after the history: the rows are told.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setClients({client("Ann <b>Lee</b>", "+61400000001"), client("Bob", "+61 400-000-002"),
                      client("Bobby", "+61400000002"), client("No number", "")});
    // The single-row model is told once about the new names.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model.index(0).data(MessageHistoryModel::ClientNameRole).toString(), name);
    const QString spoken = model.index(0).data(Qt::AccessibleTextRole).toString();
    // The name appears in parentheses in the spoken text only when there is one.
    QCOMPARE(spoken.contains(QStringLiteral(" (") + name + u')'), !name.isEmpty());
    // A new page of history keeps the names.
    model.setContent({message}, {device(7, "Pixel")});
    // The clients given earlier outlive the content being replaced.
    QCOMPARE(model.index(0).data(MessageHistoryModel::ClientNameRole).toString(), name);

    // Drawn with the name and without it, in a narrow and a wide row: nothing to crash on.
    QListView view;
    view.setModel(&model);
    view.setItemDelegate(new MessageHistoryDelegate(&view));
    // 120 pixels forces the narrowest layout; 700 leaves room for everything.
    for (const int width : {120, 700}) {
        view.resize(width, 200);
        view.show();
        // Grabbing before the window is exposed could skip real painting.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(!view.grab().isNull());
    }
}

void TestMessageHistoryModel::tenThousandMessagesScroll()
{
    MessageHistoryModel model;
    QListView view;
    view.resize(700, 500);
    view.setModel(&model);
    view.setItemDelegate(new MessageHistoryDelegate(&view));
    // With uniform sizes the view asks the delegate for one row's size, not 10,000.
    view.setUniformItemSizes(true);
    // Per-pixel scrolling makes the scroll bar's range pixels rather than rows, which the exact
    // height check below relies on.
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The content arrives after the view is shown, so the view has to follow the model's change
    // rather than an initial layout.
    model.setContent(manyMessages(10000), {device(7, "Pixel"), device(9, "Van")});
    QCOMPARE(model.rowCount(), 10000);
    QScrollBar* bar = view.verticalScrollBar();
    // The view lays out its items later, so the range is polled until it appears.
    QTRY_VERIFY(bar->maximum() > 0);
    // In pixel mode the maximum plus the visible height equals the full content height, which is
    // the row count times the delegate's fixed row height.
    QCOMPARE(bar->maximum() + view.viewport()->height(), 10000 * MessageHistoryDelegate::kRowHeight);
    // Scroll through the whole list, painting each screenful.
    for (int position = 0; position <= bar->maximum(); position += bar->maximum() / 25) {
        bar->setValue(position);
        // repaint() paints at once, so the delegate draws every stop rather than only the last
        // one.
        view.viewport()->repaint();
    }
    // The step may not land exactly on the maximum, so the very bottom is set on its own.
    bar->setValue(bar->maximum());
    view.viewport()->repaint();
    // A point 5 pixels above the viewport's bottom lies in the last visible row, which must be the
    // last message.
    const QModelIndex last = view.indexAt(QPoint(10, view.viewport()->height() - 5));
    QCOMPARE(last.row(), 9999);
}

QTEST_MAIN(TestMessageHistoryModel)
#include "tst_message_history_model.moc"
