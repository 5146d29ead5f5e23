// Reading import files: encodings, delimiters, quoting, ragged rows and the files that are refused.

#include "blocs/import/csv_reader.h"
#include "blocs/import/import_pipeline.h"
#include "blocs/import/text_encoding.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using Rows = QList<QStringList>;

namespace {

// Encodes text with Qt's converter, optionally with a byte-order mark, so the UTF-16 and
// single-byte inputs come from the same strings as the expected rows.
QByteArray encoded(const char* encoding, const QString& text, bool bom)
{
    QStringEncoder encoder(encoding,
                           bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

// Concatenates times copies of rows to match QString::repeated on the text side: 2 rows repeated
// 20 times give 40 rows.
Rows repeated(const Rows& rows, int times)
{
    Rows result;
    for (int i = 0; i < times; ++i)
        result += rows;
    return result;
}

// Copies each row's cells as they are, so ragged rows keep their own widths in the comparison.
Rows rowsOf(const CsvTable& table)
{
    Rows rows;
    for (int row = 0; row < table.rowCount(); ++row)
        rows.append(table.cells(row));
    return rows;
}

} // namespace

class TestImportReading : public QObject
{
    Q_OBJECT
private slots:
    void readsWhatPeopleHave_data();
    void readsWhatPeopleHave();
    void rowsKnowTheirLines();
    void refusesWhatCannotBeImported_data();
    void refusesWhatCannotBeImported();
    void overridesTheGuesses();
    void refusesAFileOverTheCap();
};

// Each case gives raw bytes, the exact encoding name the guess must return, the delimiter the
// guess must pick and the rows the split must produce.
void TestImportReading::readsWhatPeopleHave_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<char>("delimiter");
    QTest::addColumn<Rows>("rows");

    // The Cyrillic and Greek texts are used as 20 copies below, so those cases hold forty lines
    // rather than two.
    const QString cyrillic = QStringLiteral("Имя,Телефон\nИван Петров,0712345678\n");
    const QString greek = QStringLiteral("Όνομα,Κινητό\nΓιώργος Παπαδόπουλος,0712345678\n");
    const Rows cyrillicRows{{QStringLiteral("Имя"), QStringLiteral("Телефон")},
                            {QStringLiteral("Иван Петров"), QStringLiteral("0712345678")}};
    const Rows greekRows{{QStringLiteral("Όνομα"), QStringLiteral("Κινητό")},
                         {QStringLiteral("Γιώργος Παπαδόπουλος"), QStringLiteral("0712345678")}};
    // An Excel export of a Western European list: French, German and Spanish names and places.
    const QString accented = QStringLiteral("Name,City\nJosé Müller,Zürich\nFrançoise Œuvre,São Paulo\n"
                                            "Hélène Lefèvre,Genève\nJürgen Größe,Düsseldorf\n"
                                            "Iñigo Peña,Córdoba\nRenée Gaëlle,Besançon\n");
    const Rows accentedRows{{QStringLiteral("Name"), QStringLiteral("City")},
                            {QStringLiteral("José Müller"), QStringLiteral("Zürich")},
                            {QStringLiteral("Françoise Œuvre"), QStringLiteral("São Paulo")},
                            {QStringLiteral("Hélène Lefèvre"), QStringLiteral("Genève")},
                            {QStringLiteral("Jürgen Größe"), QStringLiteral("Düsseldorf")},
                            {QStringLiteral("Iñigo Peña"), QStringLiteral("Córdoba")},
                            {QStringLiteral("Renée Gaëlle"), QStringLiteral("Besançon")}};

    QTest::newRow("plain comma") << QByteArray("Name,Mobile\nAnn,0712345678\n") << "UTF-8" << ','
                                 << Rows{{"Name", "Mobile"}, {"Ann", "0712345678"}};
    QTest::newRow("no final newline") << QByteArray("Name,Mobile\nAnn,0712345678") << "UTF-8" << ','
                                      << Rows{{"Name", "Mobile"}, {"Ann", "0712345678"}};
    QTest::newRow("CRLF") << QByteArray("Name,Mobile\r\nAnn,0712345678\r\n") << "UTF-8" << ','
                          << Rows{{"Name", "Mobile"}, {"Ann", "0712345678"}};
    // The quoted cell holds a comma and doubled quotes, and it reads back as the single cell
    // Smith, "Jo".
    QTest::newRow("quoted delimiter and doubled quotes")
        << QByteArray("Name,Mobile\n\"Smith, \"\"Jo\"\"\",0712345678\n") << "UTF-8" << ','
        << Rows{{"Name", "Mobile"}, {"Smith, \"Jo\"", "0712345678"}};
    // A CRLF inside quotes stays in the cell as "\r\n", while a CRLF outside quotes ends the row.
    QTest::newRow("line break inside quotes")
        << QByteArray("Name,City\r\n\"Ann\r\nMarie\",Nairobi\r\nBob,Mombasa\r\n") << "UTF-8" << ','
        << Rows{{"Name", "City"}, {"Ann\r\nMarie", "Nairobi"}, {"Bob", "Mombasa"}};
    QTest::newRow("empty cells kept") << QByteArray("Name,Email,City\nAnn,,Nairobi\n") << "UTF-8" << ','
                                      << Rows{{"Name", "Email", "City"}, {"Ann", "", "Nairobi"}};
    // The delimiter guess must pick ';' even though a comma appears inside unquoted names.
    QTest::newRow("semicolons, comma in a name")
        << QByteArray("Name;Mobile;City\nSmith, Jo;0712345678;Nairobi\nDoe, Al;0712345679;Kisumu\n")
        << "UTF-8" << ';'
        << Rows{{"Name", "Mobile", "City"},
                {"Smith, Jo", "0712345678", "Nairobi"},
                {"Doe, Al", "0712345679", "Kisumu"}};
    // Tab-separated; the spaces inside the mobile are kept.
    QTest::newRow("tabs") << QByteArray("Name\tMobile\nAnn Lee\t0712 345 678\n") << "UTF-8" << '\t'
                          << Rows{{"Name", "Mobile"}, {"Ann Lee", "0712 345 678"}};
    // Rows are neither padded nor cut to the header's width: they keep 3, 2 and 4 cells.
    QTest::newRow("ragged rows stay as they are")
        << QByteArray("Name,Mobile,City\nAnn,0712345678\nBob,0712345679,Kisumu,extra\n") << "UTF-8" << ','
        << Rows{{"Name", "Mobile", "City"}, {"Ann", "0712345678"}, {"Bob", "0712345679", "Kisumu", "extra"}};
    // The UTF-8 byte-order mark is dropped, so the first header cell reads "Name" and the guess is
    // plain UTF-8.
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBFName,City\nJos\xC3\xA9,Z\xC3\xBCrich\n")
                                    << "UTF-8" << ','
                                    << Rows{{"Name", "City"},
                                            {QStringLiteral("José"), QStringLiteral("Zürich")}};
    QTest::newRow("UTF-16LE with BOM")
        << encoded("UTF-16LE", accented, true) << "UTF-16LE" << ',' << accentedRows;
    QTest::newRow("UTF-16BE with BOM")
        << encoded("UTF-16BE", accented, true) << "UTF-16BE" << ',' << accentedRows;
    // There is no byte-order mark here, so Windows-1252 must be guessed from the accented bytes
    // alone.
    QTest::newRow("Windows-1252") << encoded("windows-1252", accented, false) << "Windows-1252" << ','
                                  << accentedRows;
    QTest::newRow("Cyrillic Windows-1251") << encoded("windows-1251", cyrillic.repeated(20), false)
                                           << "Windows-1251" << ',' << repeated(cyrillicRows, 20);
    QTest::newRow("Greek ISO-8859-7")
        << encoded("ISO-8859-7", greek.repeated(20), false) << "ISO-8859-7" << ',' << repeated(greekRows, 20);
}

// The stages run in the pipeline's order: guess the encoding, convert to UTF-8, guess the
// delimiter on the converted text, then split; split must hold a CsvTable rather than its other
// alternative.
void TestImportReading::readsWhatPeopleHave()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoding);
    QFETCH(char, delimiter);
    QFETCH(Rows, rows);

    // The guess is compared by exact name, so a different encoding that happens to decode the
    // bytes still fails the case.
    QCOMPARE(TextEncoding::guess(bytes), encoding);
    const TextEncoding::Decoded decoded = TextEncoding::toUtf8(bytes, encoding);
    QCOMPARE(decoded.error, QString());
    QCOMPARE(CsvReader::guessDelimiter(decoded.text), delimiter);
    const CsvReader::Split split = CsvReader::split(decoded.text, delimiter);
    QVERIFY(split && std::holds_alternative<CsvTable>(*split));
    QCOMPARE(rowsOf(std::get<CsvTable>(*split)), rows);
}

void TestImportReading::rowsKnowTheirLines()
{
    const QByteArray text("Name,Note\n\nAnn,\"two\nlines\"\nBob,x\r\n\r\nCy,y");
    const CsvReader::Split split = CsvReader::split(text, ',');
    QVERIFY(split && std::holds_alternative<CsvTable>(*split));
    const CsvTable* table = &std::get<CsvTable>(*split);
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->line(0), 1);
    QCOMPARE(table->line(1), 3);
    QCOMPARE(table->line(2), 5);
    QCOMPARE(table->line(3), 7);
}

void TestImportReading::refusesWhatCannotBeImported_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The existing comment means an empty encoding leaves the choice to the guess; otherwise the
    // named encoding is forced.
    QTest::addColumn<QString>("encoding"); // empty: the guess
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << QByteArray() << QString() << "The file is empty.";
    // Line breaks and spaces only count as empty and get the same message as no bytes at all.
    QTest::newRow("only line breaks") << QByteArray("\r\n\n  \n") << QString() << "The file is empty.";
    QTest::newRow("only a BOM") << QByteArray("\xEF\xBB\xBF") << QString() << "The file is empty.";
    // A header with no data rows gets its own message, not the empty-file one.
    QTest::newRow("header only") << QByteArray("Name,Mobile\r\n") << QString()
                                 << "The file has a header row but no clients.";
    // The bytes begin with the ZIP local-file signature. The length 8 is given explicitly because
    // the bytes contain NULs, which would end a C string early.
    QTest::newRow("workbook")
        << QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) << QString()
        << "This is not a text file: it looks like a ZIP archive or an Excel workbook: save the "
           "sheet as CSV first.";
    QTest::newRow("control bytes") << QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08 abc\x0e\x0f\x10\x11", 16)
                                   << QString() << "This is not a text file.";
    QTest::newRow("NUL byte") << QByteArray("Name,Mobile\nAnn,0712") + QByteArray(1, '\0') +
                                     "345678\nBob,0712345679\n"
                              << QString() << "The file contains a NUL byte (line 2).";
    QTest::newRow("invalid UTF-8 when UTF-8 is chosen")
        << QByteArray("Name,City\nAnn,Nairobi\nJos\xE9,Z\xFCrich\n") << "UTF-8"
        << "The file is not valid UTF-8 (line 3): choose its encoding.";
    QTest::newRow("a row too wide")
        << "Name,Mobile\nAnn,0712345678\n" + QByteArray(1000, ',') + "\n"
        << QString()
        << "Line 3 makes the file too big to read as a list of clients (over 1000 "
           "cells in a row, or 30000000 in the file).";
    QTest::newRow("odd UTF-16") << QByteArray("\xFF\xFEN\x00"
                                              "a\x00m",
                                              7)
                                << QString()
                                << "The file cannot be read as UTF-16LE (line 1): choose its encoding.";
}

void TestImportReading::refusesWhatCannotBeImported()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoding);
    QFETCH(QString, message);

    // Only the encoding differs from the default settings in each case.
    ImportSettings settings;
    settings.encoding = encoding;
    const auto source =
        std::make_shared<const ImportSource>(ImportSource::fromBytes(QStringLiteral("x.csv"), bytes));
    // The result holds either an error message or a preview; every case here must give the
    // message.
    const ImportPipeline::Result result = ImportPipeline::run(source, settings, nullptr);
    QVERIFY(std::holds_alternative<QString>(result));
    QCOMPARE(std::get<QString>(result), message);
}

void TestImportReading::overridesTheGuesses()
{
    // Latin text that is valid UTF-8 by chance reads otherwise when the user says so.
    const QByteArray bytes = QStringLiteral("Name;Mobile\nZoë;0712345678\n").toUtf8();
    const auto source =
        std::make_shared<const ImportSource>(ImportSource::fromBytes(QStringLiteral("x.csv"), bytes));
    ImportSettings settings;
    settings.region = QStringLiteral("KE");
    const auto guessed =
        std::get<std::shared_ptr<const ImportPreview>>(ImportPipeline::run(source, settings, nullptr));
    // Without a choice the guesses are UTF-8 and ';', and the name decodes to Zoë.
    QCOMPARE(guessed->settings.encoding, QStringLiteral("UTF-8"));
    QCOMPARE(guessed->settings.delimiter, ';');
    QCOMPARE(guessed->details(0).name, QStringLiteral("Zoë"));

    // Both guesses are overridden: as Windows-1252, the two UTF-8 bytes of ë become the two
    // characters "Ã«", and with ',' as the delimiter each ';' line is a single cell, so the header
    // is the one cell "Name;Mobile".
    settings.encoding = QStringLiteral("Windows-1252");
    settings.delimiter = ',';
    const auto chosen = std::get<std::shared_ptr<const ImportPreview>>(
        ImportPipeline::run(source, settings, nullptr, guessed));
    QCOMPARE(chosen->settings.encoding, QStringLiteral("Windows-1252"));
    QCOMPARE(chosen->header, QStringList{QStringLiteral("Name;Mobile")});
    QCOMPARE(chosen->cell(0, 0), QStringLiteral("ZoÃ«;0712345678"));
}

void TestImportReading::refusesAFileOverTheCap()
{
    QTemporaryDir dir;
    // The file is created in a fresh temporary folder that is removed when dir goes out of scope.
    QFile file(dir.filePath(QStringLiteral("big.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(ImportSource::kMaxBytes + 1)); // sparse: nothing is written
    file.close();
    // load refuses on size alone: the file is one byte over kMaxBytes, and the message names the
    // 200 MB cap.
    const std::variant<ImportSource, QString> loaded = ImportSource::load(file.fileName());
    QVERIFY(std::holds_alternative<QString>(loaded));
    QCOMPARE(std::get<QString>(loaded),
             QStringLiteral("The file is larger than 200 MB, the largest file that can be imported."));

    // Shrunk to 12 zero bytes, the file loads, so load does not refuse it for its content; the NUL
    // refusal shown above happens in the pipeline.
    QVERIFY(file.resize(12));
    QVERIFY(std::holds_alternative<ImportSource>(ImportSource::load(file.fileName())));
}

QTEST_GUILESS_MAIN(TestImportReading)
#include "tst_import_reading.moc"
