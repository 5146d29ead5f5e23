// The checks of an import file's rows: column mapping, mobiles, e-mails, dates of birth and duplicates.

#include "blocs/import/column_mapping.h"
#include "blocs/import/import_pipeline.h"

#include <QCryptographicHash>
#include <QTest>

namespace {

// An empty region falls back to KE, so the numbers in these files without a country code are read
// as Kenyan. A refused file is logged, and std::get then throws.
std::shared_ptr<const ImportPreview> previewOf(const QByteArray& bytes, ImportSettings settings,
                                               QList<Client> existing = {})
{
    if (settings.region.isEmpty())
        settings.region = QStringLiteral("KE");
    const auto source =
        std::make_shared<const ImportSource>(ImportSource::fromBytes(QStringLiteral("clients.csv"), bytes));
    ImportPipeline::Result result =
        ImportPipeline::run(source, settings, std::make_shared<const QList<Client>>(std::move(existing)));
    if (const QString* error = std::get_if<QString>(&result))
        qWarning() << "refused:" << *error;
    return std::get<std::shared_ptr<const ImportPreview>>(result);
}

Client client(qint64 id, const QString& name, const QString& mobile, std::optional<QString> city = {})
{
    Client result;
    result.id = id;
    result.name = name;
    result.mobile = mobile;
    result.city = std::move(city);
    return result;
}

} // namespace

class TestImportChecks : public QObject
{
    Q_OBJECT
private slots:
    void guessesTheMapping_data();
    void guessesTheMapping();
    void checksMobiles_data();
    void checksMobiles();
    void checksDatesOfBirth_data();
    void checksDatesOfBirth();
    void asksForTheDateOrderOnlyWhenTheFileDoesNotTell();
    void checksNamesAndEmails();
    void flagsRaggedRowsWithoutShifting();
    void findsDuplicatesInTheFile();
    void findsExistingClients();
    void updatesOnlyWhatDiffers();
    void planCarriesTheFileAndEveryRow();
    void withoutAHeaderEveryRowIsAClient();
};

void TestImportChecks::guessesTheMapping_data()
{
    QTest::addColumn<QStringList>("header");
    // Each entry is the header column found for that field, and -1 means none. In "spellings",
    // FULL NAME is column 4 and date of BIRTH column 0, so the list reads 4, -1, 3, 2, 1, 0
    // despite the case and spaces.
    QTest::addColumn<QList<int>>("expected"); // name, last name, mobile, email, city, dob

    QTest::newRow("plain") << QStringList{"Name", "Mobile", "Email", "City", "DOB"}
                           << QList<int>{0, -1, 1, 2, 3, 4};
    QTest::newRow("spellings, case and spaces")
        << QStringList{"  date of BIRTH", "Town", "E-mail Address", "Phone Number", "FULL NAME"}
        << QList<int>{4, -1, 3, 2, 1, 0};
    QTest::newRow("first and last name")
        << QStringList{"First name", "Last_Name", "Cell", "Birthday"} << QList<int>{0, 1, 2, -1, -1, 3};
    // "Notes" maps to no field, and no column is guessed for name or city.
    QTest::newRow("phone, e-mail") << QStringList{"Phone", "E-mail", "Notes"}
                                   << QList<int>{-1, -1, 0, 1, -1, -1};
    QTest::newRow("nothing known") << QStringList{"A", "B"} << QList<int>{-1, -1, -1, -1, -1, -1};
}

void TestImportChecks::guessesTheMapping()
{
    QFETCH(QStringList, header);
    QFETCH(QList<int>, expected);
    const ColumnMapping mapping = ColumnMapping::guess(header);
    QCOMPARE((QList<int>{mapping.name, mapping.lastName, mapping.mobile, mapping.email, mapping.city,
                         mapping.dob}),
             expected);
}

// region is the country assumed for numbers written without an international prefix; e164 is the
// number expected in the row's details.
void TestImportChecks::checksMobiles_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("e164"); // empty: refused
    QTest::addColumn<QString>("problem");

    QTest::newRow("Kenyan local") << "KE"
                                  << "0712 345 678"
                                  << "+254712345678"
                                  << "";
    QTest::newRow("Kenyan international") << "KE"
                                          << "+254 712-345-678"
                                          << "+254712345678"
                                          << "";
    QTest::newRow("international prefix") << "GB"
                                          << "00254 712 345 678"
                                          << "+254712345678"
                                          << "";
    QTest::newRow("other country's number") << "KE"
                                            << "+44 7911 123456"
                                            << "+447911123456"
                                            << "";
    QTest::newRow("US local") << "US"
                              << "(650) 253-0000"
                              << "+16502530000"
                              << "";
    // The GB local form of the UK number in the previous row gives the same E.164 result as its
    // international form.
    QTest::newRow("same digits elsewhere") << "GB"
                                           << "07911 123456"
                                           << "+447911123456"
                                           << "";
    QTest::newRow("letters") << "KE"
                             << "call me"
                             << ""
                             << "Mobile: not a phone number";
    QTest::newRow("too short") << "KE"
                               << "0712"
                               << ""
                               << "Mobile: too short";
    QTest::newRow("too long") << "KE"
                              << "0712 345 678 901 234"
                              << ""
                              << "Mobile: too long";
    QTest::newRow("unknown country code") << "KE"
                                          << "+999 712 345 678"
                                          << ""
                                          << "Mobile: invalid country code";
    QTest::newRow("right length, no such number") << "KE"
                                                  << "0012 345 678"
                                                  << ""
                                                  << "Mobile: not a valid number";
    QTest::newRow("missing") << "KE"
                             << ""
                             << ""
                             << "Mobile is missing";
}

void TestImportChecks::checksMobiles()
{
    QFETCH(QString, region);
    QFETCH(QString, mobile);
    QFETCH(QString, e164);
    QFETCH(QString, problem);

    ImportSettings settings;
    settings.region = region;
    // The mobile is quoted, so spaces and other characters reach the checks as one cell after the
    // "Ann" name.
    const auto preview = previewOf("Name,Mobile\nAnn,\"" + mobile.toUtf8() + "\"\n", settings);
    QCOMPARE(preview->rowCount(), 1);
    QCOMPARE(preview->problemText(0), problem);
    // A refused mobile makes the row an Error counted once; an accepted one gives a Create row
    // counted as ready.
    if (e164.isEmpty()) {
        QCOMPARE(preview->rows[0].action(), ImportRowAction::Error);
        QCOMPARE(preview->counts.errors, 1);
    } else {
        QCOMPARE(preview->rows[0].action(), ImportRowAction::Create);
        QCOMPARE(preview->details(0).mobile, e164);
        QCOMPARE(preview->counts.ready, 1);
    }
}

void TestImportChecks::checksDatesOfBirth_data()
{
    QTest::addColumn<QByteArray>("dates");     // one a row
    QTest::addColumn<int>("order");            // -1: from the file
    // order -1 leaves dateOrder at its default so the pipeline decides from the file; "!" marks a
    // row expected to fail.
    QTest::addColumn<QStringList>("expected"); // "!" for an error

    QTest::newRow("ISO") << QByteArray("1990-05-31\n2001-1-2") << -1
                         << QStringList{"1990-05-31", "2001-01-02"};
    // 31 cannot be a month, so the file is read day first throughout, and 03/04/1985 becomes
    // 1985-04-03.
    QTest::newRow("day first, told by the file")
        << QByteArray("31/05/1990\n03/04/1985") << -1 << QStringList{"1990-05-31", "1985-04-03"};
    QTest::newRow("month first, told by the file")
        << QByteArray("05/31/1990\n03/04/1985") << -1 << QStringList{"1990-05-31", "1985-03-04"};
    QTest::newRow("dots, chosen day first")
        << QByteArray("3.4.1985") << int(BirthDateReader::Order::DayFirst) << QStringList{"1985-04-03"};
    QTest::newRow("dashes, chosen month first")
        << QByteArray("3-4-1985") << int(BirthDateReader::Order::MonthFirst) << QStringList{"1985-03-04"};
    // The 31st of February does not exist, and 13 is not a month.
    QTest::newRow("not a day") << QByteArray("31/02/1990\n1990-13-01") << -1 << QStringList{"!", "!"};
    QTest::newRow("two-digit year or words")
        << QByteArray("5/31/90\nyesterday\n1990/05/31x") << -1 << QStringList{"!", "!", "!"};
    QTest::newRow("mixed separators") << QByteArray("31/05-1990") << -1 << QStringList{"!"};
}

void TestImportChecks::checksDatesOfBirth()
{
    QFETCH(QByteArray, dates);
    QFETCH(int, order);
    QFETCH(QStringList, expected);

    QByteArray file("Name,Mobile,DOB\n");
    int number = 0;
    // Row n gets mobile 07123456 followed by 10 + n (0712345610, 0712345611, …), so no row is a
    // duplicate of another.
    for (const QByteArray& date : dates.split('\n'))
        file += "Ann,07123456" + QByteArray::number(10 + number++) + ',' + date + '\n';
    ImportSettings settings;
    if (order >= 0)
        settings.dateOrder = BirthDateReader::Order(order);
    const auto preview = previewOf(file, settings);
    QCOMPARE(preview->rowCount(), expected.size());
    for (int row = 0; row < expected.size(); ++row) {
        if (expected[row] == QLatin1String("!")) {
            QCOMPARE(preview->problemText(row), QStringLiteral("Date of birth is not a date"));
        } else {
            QCOMPARE(preview->problemText(row), QString());
            QCOMPARE(preview->details(row).dob, expected[row]);
        }
    }
}

// A single 03/04 date could be either order, so the preview flags the order as ambiguous and uses
// the chosen setting. MonthFirst gives 1990-03-04 and DayFirst gives 1990-04-03.
void TestImportChecks::asksForTheDateOrderOnlyWhenTheFileDoesNotTell()
{
    ImportSettings settings;
    settings.dateOrder = BirthDateReader::Order::MonthFirst;
    const auto ambiguous = previewOf("Name,Mobile,DOB\nAnn,0712345678,03/04/1990\n", settings);
    QVERIFY(ambiguous->dateOrderAmbiguous);
    QCOMPARE(ambiguous->details(0).dob, QStringLiteral("1990-03-04"));
    settings.dateOrder = BirthDateReader::Order::DayFirst;
    QCOMPARE(previewOf("Name,Mobile,DOB\nAnn,0712345678,03/04/1990\n", settings)->details(0).dob,
             QStringLiteral("1990-04-03"));

    // Adding 25/12/1985 settles the order, since 25 cannot be a month, so nothing is ambiguous and
    // DayFirst is recorded in the preview's settings.
    const auto told = previewOf("Name,Mobile,DOB\nAnn,0712345678,03/04/1990\nBo,0712345679,25/12/1985\n", {});
    QVERIFY(!told->dateOrderAmbiguous);
    QCOMPARE(told->settings.dateOrder, BirthDateReader::Order::DayFirst);
    // 04/04 reads the same either way, so it does not make the order ambiguous.
    QVERIFY(!previewOf("Name,Mobile,DOB\nAnn,0712345678,04/04/1990\n", {})->dateOrderAmbiguous);
}

// First and last names are trimmed and joined with one space, and one of them alone is enough. An
// empty e-mail cell gives no e-mail rather than an error. Several problems in one row are joined
// with "; ". Rows 0 and 1 are ready and rows 2 to 5 are errors, so the counts read ready 2,
// updates 0, duplicates 0, errors 4.
void TestImportChecks::checksNamesAndEmails()
{
    const auto preview = previewOf("First name,Last name,Mobile,Email\n"
                                   "Ann, Lee ,0712345601,ann@example.com\n"
                                   ",Lee,0712345602,\n"
                                   ",,0712345603,x@y.co\n"
                                   "Bo,,0712345604,bo@@example.com\n"
                                   "Cy,,,cy@example\n"
                                   "Di,,0712345606,di lee@example.com\n",
                                   {});
    QCOMPARE(preview->details(0).name, QStringLiteral("Ann Lee"));
    QCOMPARE(preview->details(0).email, QStringLiteral("ann@example.com"));
    QCOMPARE(preview->problemText(0), QString());
    QCOMPARE(preview->details(1).name, QStringLiteral("Lee"));
    QCOMPARE(preview->details(1).email, std::nullopt);
    QCOMPARE(preview->problemText(2), QStringLiteral("Name is missing"));
    QCOMPARE(preview->problemText(3), QStringLiteral("E-mail is not a valid address"));
    QCOMPARE(preview->problemText(4), QStringLiteral("Mobile is missing; E-mail is not a valid address"));
    QCOMPARE(preview->problemText(5), QStringLiteral("E-mail is not a valid address"));
    QCOMPARE(preview->counts, (ImportPreview::Counts{2, 0, 0, 4}));
}

// Rows with too few or too many cells are errors but keep all their raw cells. The next row is
// still read in its own columns, which is why Cy's city is Embu.
void TestImportChecks::flagsRaggedRowsWithoutShifting()
{
    const auto preview =
        previewOf("Name,Mobile,City\nAnn,0712345601\nBo,0712345602,Kisumu,x\nCy,0712345603,Embu\n", {});
    QCOMPARE(preview->problemText(0), QStringLiteral("The row has 2 cells; the header has 3"));
    QCOMPARE(preview->problemText(1), QStringLiteral("The row has 4 cells; the header has 3"));
    QCOMPARE(preview->rows[1].action(), ImportRowAction::Error);
    QCOMPARE(preview->importRow(1).cells, (QStringList{"Bo", "0712345602", "Kisumu", "x"}));
    QCOMPARE(preview->details(2).city, QStringLiteral("Embu"));
    QCOMPARE(preview->counts, (ImportPreview::Counts{1, 0, 0, 2}));
}

void TestImportChecks::findsDuplicatesInTheFile()
{
    const auto preview = previewOf("Name,Mobile\n"
                                   ",0712345601\n"             // error: not counted as seen
                                   "Ann,0712 345 601\n"        // ready
                                   "Ann again,+254712345601\n" // same number, other spelling
                                   "Bo,0712345602\n",
                                   {});
    QCOMPARE(preview->rows[1].action(), ImportRowAction::Create);
    QCOMPARE(preview->rows[2].action(), ImportRowAction::Duplicate);
    QCOMPARE(preview->problemText(2), QStringLiteral("Same mobile as line 3"));
    QCOMPARE(preview->counts, (ImportPreview::Counts{2, 0, 1, 1}));
}

// Existing mobiles are read with the same region, so "0712 345 601" matches "+254712345601". The
// client with an unreadable mobile matches nothing and does not stop the run.
void TestImportChecks::findsExistingClients()
{
    const QList<Client> existing{client(7, QStringLiteral("Ann Lee"), QStringLiteral("0712 345 601")),
                                 client(8, QStringLiteral("Bad"), QStringLiteral("not a number"))};
    const auto preview = previewOf("Name,Mobile\nAnn,+254712345601\nBo,0712345602\n", {}, existing);
    QCOMPARE(preview->rows[0].action(), ImportRowAction::Duplicate);
    QCOMPARE(preview->problemText(0), QStringLiteral("Already a client: Ann Lee"));
    QCOMPARE(preview->importRow(0).existingClientId, 7);
    QCOMPARE(preview->counts, (ImportPreview::Counts{1, 0, 1, 0}));
}

// With the Update policy, a row matching a client becomes an Update carrying that client's id. Its
// changes hold the name and the new city, and the empty Email cell adds nothing. Bo matches in
// every field, so that row stays a Duplicate.
void TestImportChecks::updatesOnlyWhatDiffers()
{
    const QList<Client> existing{
        client(7, QStringLiteral("Ann Lee"), QStringLiteral("+254712345601"), QStringLiteral("Nairobi")),
        client(8, QStringLiteral("Bo"), QStringLiteral("0712345602"), QStringLiteral("Embu"))};
    ImportSettings settings;
    settings.duplicates = DuplicatePolicy::Update;
    const auto preview = previewOf("Name,Mobile,City,Email\n"
                                   "Ann Lee,0712345601,Mombasa,\n"
                                   "Bo,0712345602,Embu,\n",
                                   settings, existing);
    const ImportRow updated = preview->importRow(0);
    QCOMPARE(updated.action, ImportRowAction::Update);
    QCOMPARE(updated.existingClientId, 7);
    ClientDetails changes;
    changes.name = QStringLiteral("Ann Lee");
    changes.city = QStringLiteral("Mombasa");
    QCOMPARE(updated.changes, changes);
    QCOMPARE(preview->rows[1].action(), ImportRowAction::Duplicate);
    QCOMPARE(preview->problemText(1), QStringLiteral("Already a client with these details"));
    QCOMPARE(preview->counts, (ImportPreview::Counts{0, 1, 1, 0}));
}

void TestImportChecks::planCarriesTheFileAndEveryRow()
{
    const QByteArray bytes("Name,Mobile\nAnn,0712345601\n\n,0712345602\n");
    const auto preview = previewOf(bytes, {});
    const ImportPlan plan = preview->plan();
    QCOMPARE(plan.fileName, QStringLiteral("clients.csv"));
    QCOMPARE(plan.contentHash, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
    QCOMPARE(plan.header, (QStringList{"Name", "Mobile"}));
    QCOMPARE(plan.rows.size(), 2);
    QCOMPARE(plan.rows[0].line, 2);
    QCOMPARE(plan.rows[0].details.mobile, QStringLiteral("+254712345601"));
    QCOMPARE(plan.rows[1].line, 4);
    QCOMPARE(plan.rows[1].action, ImportRowAction::Error);
    QCOMPARE(plan.rows[1].problem, QStringLiteral("Name is missing"));
}

void TestImportChecks::withoutAHeaderEveryRowIsAClient()
{
    ImportSettings settings;
    settings.hasHeader = false;
    const auto preview = previewOf("Ann,0712345601,ann@example.com\nBo,0712345602,\n", settings);
    QCOMPARE(preview->header, (QStringList{"Column 1", "Column 2", "Column 3"}));
    QCOMPARE(preview->rowCount(), 2);
    QCOMPARE(preview->line(0), 1);
    QCOMPARE(preview->details(0).name, QStringLiteral("Ann"));
    QCOMPARE(preview->details(0).email, QStringLiteral("ann@example.com"));
    QCOMPARE(preview->details(1).mobile, QStringLiteral("+254712345602"));
    QCOMPARE(preview->counts, (ImportPreview::Counts{2, 0, 0, 0}));
}

QTEST_GUILESS_MAIN(TestImportChecks)
#include "tst_import_checks.moc"
