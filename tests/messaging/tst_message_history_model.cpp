// The history list: the model's rows and device tags (the first device's name when a message's device is not
// listed), the time pattern, and a history of 10,000 messages laid out and scrolled through a real list
// view.
#include "views/messaging/message_history_delegate.h"
#include "views/messaging/message_history_model.h"

#include <QAbstractItemModelTester>
#include <QListView>
#include <QScrollBar>
#include <QTest>

namespace {
DeviceModel device(qint64 id, const QString& name)
{
    DeviceModel d;
    d.id = id;
    d.name = name;
    return d;
}

SmsModel sms(qint64 id, qint64 deviceId, const QString& status, const QString& body = QStringLiteral("Hello"))
{
    SmsModel m;
    m.id = id;
    m.deviceId = deviceId;
    m.address = QStringLiteral("+614000%1").arg(id, 5, 10, QLatin1Char('0'));
    m.body = body;
    m.type = QStringLiteral("sent");
    m.status = status;
    m.createdAt = DateTime(QDateTime(QDate(2026, 3, 5), QTime(14, 7), Qt::UTC));
    return m;
}

QList<SmsModel> manyMessages(int count)
{
    QList<SmsModel> messages;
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
    void tenThousandMessagesScroll();
};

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
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QList<DeviceModel> devices{device(7, "Pixel"), device(9, "Van")};
    model.setContent({sms(1, deviceId, "sent")}, devices);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0), MessageHistoryModel::DeviceNameRole).toString(), tag);
    QCOMPARE(MessageHistoryModel::deviceNameFor(deviceId, devices), tag);
    // No devices at all: no tag.
    model.setContent({sms(1, deviceId, "sent")}, {});
    QCOMPARE(model.data(model.index(0), MessageHistoryModel::DeviceNameRole).toString(), QString());
}

void TestMessageHistoryModel::timeAndStatus()
{
    MessageHistoryModel model;
    model.setContent({sms(1, 7, "delivered", "<b>bold</b>"), sms(2, 7, "pending")}, {device(7, "Pixel")});
    QCOMPARE(model.data(model.index(0), MessageHistoryModel::TimeRole).toString(),
             QStringLiteral("Mar 5, 2026 2:07 PM"));
    QVERIFY(model.data(model.index(0), MessageHistoryModel::DeliveredRole).toBool());
    QVERIFY(!model.data(model.index(1), MessageHistoryModel::DeliveredRole).toBool());
    QCOMPARE(model.data(model.index(1), MessageHistoryModel::StatusRole).toString(),
             QStringLiteral("pending"));
    // The body's tooltip is escaped: markup shows as written.
    const QString tip = model.data(model.index(0), Qt::ToolTipRole).toString();
    QVERIFY2(tip.contains(QStringLiteral("&lt;b&gt;bold&lt;/b&gt;")), qPrintable(tip));
}

void TestMessageHistoryModel::tenThousandMessagesScroll()
{
    MessageHistoryModel model;
    QListView view;
    view.resize(700, 500);
    view.setModel(&model);
    view.setItemDelegate(new MessageHistoryDelegate(&view));
    view.setUniformItemSizes(true);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    model.setContent(manyMessages(10000), {device(7, "Pixel"), device(9, "Van")});
    QCOMPARE(model.rowCount(), 10000);
    QScrollBar* bar = view.verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    QCOMPARE(bar->maximum() + view.viewport()->height(), 10000 * MessageHistoryDelegate::kRowHeight);
    // Scroll through the whole list, painting each screenful.
    for (int position = 0; position <= bar->maximum(); position += bar->maximum() / 25) {
        bar->setValue(position);
        view.viewport()->repaint();
    }
    bar->setValue(bar->maximum());
    view.viewport()->repaint();
    const QModelIndex last = view.indexAt(QPoint(10, view.viewport()->height() - 5));
    QCOMPARE(last.row(), 9999);
}

QTEST_MAIN(TestMessageHistoryModel)
#include "tst_message_history_model.moc"
