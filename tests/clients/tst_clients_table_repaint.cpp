// What a change of the clients table's rows repaints: the table, never the card and its shadow behind it
// (they are costly to paint at a large window size, on every keystroke of the search).
#include "views/clients/clients_content.h"
#include "views/clients/clients_table.h"
#include "views/clients/clients_table_model.h"

#include <QEvent>
#include <QTest>

namespace {
// Counts the paint events a widget receives.
struct PaintCount : QObject
{
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

QList<Client> someClients(int count)
{
    QList<Client> clients;
    for (int i = 0; i < count; ++i) {
        Client client;
        client.id = i + 1;
        client.name = QStringLiteral("Client %1").arg(i + 1);
        client.mobile = QStringLiteral("07000000%1").arg(i, 2, 10, QLatin1Char('0'));
        clients.append(client);
    }
    return clients;
}
} // namespace

class TestClientsTableRepaint : public QObject
{
    Q_OBJECT

private slots:
    void newRowsRepaintTheTableAlone_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("fewer rows") << QList<int>{3, 1};
        QTest::newRow("no rows") << QList<int>{};
        QTest::newRow("every row, sorted the other way") << [] {
            QList<int> rows;
            for (int i = 59; i >= 0; --i)
                rows.append(i);
            return rows;
        }();
    }

    void newRowsRepaintTheTableAlone()
    {
        QFETCH(QList<int>, rows);
        ClientsContent content;
        content.resize(900, 600);
        const QList<Client> clients = someClients(60);
        content.render(ClientsLoaded{clients});
        content.show();
        QVERIFY(QTest::qWaitForWindowExposed(&content));
        QCoreApplication::processEvents();

        PaintCount card;
        PaintCount rowsArea;
        QWidget* panel = content.table()->parentWidget();
        panel->installEventFilter(&card);
        content.table()->viewport()->installEventFilter(&rowsArea);
        content.model()->setRows(clients, rows);
        QTRY_VERIFY(rowsArea.paints > 0);
        QCoreApplication::processEvents();
        QCOMPARE(card.paints, 0);
    }
};

QTEST_MAIN(TestClientsTableRepaint)
#include "tst_clients_table_repaint.moc"
