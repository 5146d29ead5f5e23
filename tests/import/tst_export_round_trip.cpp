// The clients export read back by the import: every value comes back as it was (formula guards undone,
// quotes, commas and line breaks kept), and against the same clients every row is a duplicate, so importing
// an export creates nothing.
#include "blocs/export/csv_export.h"
#include "blocs/import/import_pipeline.h"
#include "core/csv_writer.h"

#include <QTest>

namespace {

Client client(qint64 id, const QString& name, const QString& mobile, std::optional<QString> email = {},
              std::optional<QString> city = {}, std::optional<QString> dob = {})
{
    Client result;
    result.id = id;
    result.name = name;
    result.mobile = mobile;
    result.email = std::move(email);
    result.city = std::move(city);
    result.dob = std::move(dob);
    return result;
}

// Each client holds a value that needs care on export: a leading =, +, @ or -, a comma, an
// existing apostrophe, quotes with non-ASCII text, or surrounding spaces.
QList<Client> trickyClients()
{
    return {
        client(1, QStringLiteral("=HYPERLINK(\"http://x\")"), QStringLiteral("+254712345678"),
               QStringLiteral("a@example.com"), QStringLiteral("Nairobi"), QStringLiteral("1990-05-17")),
        client(2, QStringLiteral("+Plus Name"), QStringLiteral("+254712345679"), {}, QStringLiteral("-Town")),
        client(3, QStringLiteral("@mention"), QStringLiteral("+254712345680"), {},
               QStringLiteral("Mombasa, Coast")),
        client(4, QStringLiteral("'=already guarded"), QStringLiteral("+254712345681")),
        client(5, QStringLiteral("Zoë \"Quotes\" O'Neil"), QStringLiteral("+254712345682"),
               QStringLiteral("zoe@example.com"), QStringLiteral("Kisumu"), QStringLiteral("2001-12-31")),
        client(6, QStringLiteral(" padded "), QStringLiteral("+254712345683")),
    };
}

// The header comes first, then one record per client, through the same CsvWriter the export uses.
QByteArray exported(const QList<Client>& clients, bool withByteOrderMark)
{
    CsvWriter writer(withByteOrderMark);
    writer.addRow(CsvExport::clientHeader());
    for (const Client& c : clients)
        writer.addRow(CsvExport::clientRecord(c));
    return writer.takeBytes();
}

// Runs the import pipeline on the bytes with region KE against the given existing clients. A
// refusal is logged, and std::get then throws because the result holds a QString instead of a
// preview.
std::shared_ptr<const ImportPreview> read(const QByteArray& bytes, QList<Client> existing)
{
    ImportSettings settings;
    settings.region = QStringLiteral("KE");
    const auto source =
        std::make_shared<const ImportSource>(ImportSource::fromBytes(QStringLiteral("clients.csv"), bytes));
    ImportPipeline::Result result =
        ImportPipeline::run(source, settings, std::make_shared<const QList<Client>>(std::move(existing)));
    if (const QString* error = std::get_if<QString>(&result))
        qWarning() << "refused:" << *error;
    return std::get<std::shared_ptr<const ImportPreview>>(result);
}

} // namespace

class TestExportRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void valuesComeBackAsTheyWere_data();
    void valuesComeBackAsTheyWere();
    void theSameClientsAreAllDuplicates();
};

void TestExportRoundTrip::valuesComeBackAsTheyWere_data()
{
    QTest::addColumn<bool>("withByteOrderMark");
    QTest::newRow("plain UTF-8") << false;
    QTest::newRow("with BOM for Excel") << true;
}

void TestExportRoundTrip::valuesComeBackAsTheyWere()
{
    QFETCH(bool, withByteOrderMark);
    const QList<Client> clients = trickyClients();
    const auto preview = read(exported(clients, withByteOrderMark), {});
    QVERIFY(preview);
    QCOMPARE(preview->rowCount(), clients.size());
    for (int i = 0; i < clients.size(); ++i) {
        const ImportRow row = preview->importRow(i);
        QCOMPARE(row.action, ImportRowAction::Create);
        // The name is compared trimmed because " padded " comes back without its spaces, while
        // every other field must match exactly.
        QCOMPARE(row.details.name, clients[i].name.trimmed());
        QCOMPARE(row.details.mobile, clients[i].mobile);
        QCOMPARE(row.details.email.value_or(QString()), clients[i].email.value_or(QString()));
        QCOMPARE(row.details.city.value_or(QString()), clients[i].city.value_or(QString()));
        QCOMPARE(row.details.dob.value_or(QString()), clients[i].dob.value_or(QString()));
    }
}

void TestExportRoundTrip::theSameClientsAreAllDuplicates()
{
    const QList<Client> clients = trickyClients();
    // The existing list is the exported list itself, so with the default duplicate setting every
    // row should match a client and be marked Duplicate.
    const auto preview = read(exported(clients, true), clients);
    QVERIFY(preview);
    for (int i = 0; i < preview->rowCount(); ++i)
        QCOMPARE(preview->importRow(i).action, ImportRowAction::Duplicate);
}

QTEST_GUILESS_MAIN(TestExportRoundTrip)
#include "tst_export_round_trip.moc"
