// CsvWriter and CsvFile: quoting, the formula guard (and how a reader undoes it), the byte order mark, and a
// failed write leaving no file behind.
#include "core/csv_file.h"
#include "core/csv_writer.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

class TestCsvWriter : public QObject
{
    Q_OBJECT

private slots:
    void fieldIsQuotedAndGuarded_data();
    void fieldIsQuotedAndGuarded();
    void recordsEndWithCrLfAndTheMarkComesOnce();
    void writesOffTheGuiThreadAndReadsBack();
    void failedWriteLeavesNoFile_data();
    void failedWriteLeavesNoFile();
};

void TestCsvWriter::fieldIsQuotedAndGuarded_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");

    QTest::newRow("plain") << "Ann Lee"
                           << "Ann Lee";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("comma") << "Lee, Ann"
                           << "\"Lee, Ann\"";
    QTest::newRow("quotes doubled") << "say \"hi\""
                                    << "\"say \"\"hi\"\"\"";
    QTest::newRow("line break") << "a\nb"
                                << "\"a\nb\"";
    QTest::newRow("CRLF inside") << "a\r\nb"
                                 << "\"a\r\nb\"";
    // A leading space alone is enough to make the writer quote the field.
    QTest::newRow("leading space kept") << " x"
                                        << "\" x\"";
    QTest::newRow("non-ASCII") << "Zoë 東京"
                               << "Zoë 東京";
    // Formula injection: each gets an apostrophe inside quotes.
    QTest::newRow("equals") << "=1+2"
                            << "\"'=1+2\"";
    QTest::newRow("HYPERLINK") << "=HYPERLINK(\"http://x\",\"y\")"
                               << "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"";
    QTest::newRow("plus formula") << "+cmd|' /C calc'!A0"
                                  << "\"'+cmd|' /C calc'!A0\"";
    QTest::newRow("minus formula") << "-2+3"
                                   << "\"'-2+3\"";
    QTest::newRow("at") << "@SUM(A1)"
                        << "\"'@SUM(A1)\"";
    QTest::newRow("tab") << "\t=1"
                         << "\"'\t=1\"";
    QTest::newRow("carriage return") << "\r=1"
                                     << "\"'\r=1\"";
    // The extra apostrophe lets unguard remove exactly one and give back "'=1".
    QTest::newRow("apostrophe then formula") << "'=1"
                                             << "\"''=1\"";
    // An apostrophe not followed by a formula character is written as it is.
    QTest::newRow("apostrophe alone") << "'quoted'"
                                      << "'quoted'";
    QTest::newRow("equals inside") << "a=b"
                                   << "a=b";
    // Numbers are not formulas.
    QTest::newRow("E.164 mobile") << "+254712345678"
                                  << "+254712345678";
    QTest::newRow("negative number") << "-12.5"
                                     << "-12.5";
    QTest::newRow("sign alone") << "-"
                                << "\"'-\"";
    QTest::newRow("mobile with spaces") << "+61 411 000"
                                        << "\"'+61 411 000\"";
}

void TestCsvWriter::fieldIsQuotedAndGuarded()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    QCOMPARE(CsvWriter::field(value), written);
    // A reader that removes the quoting gets the guarded text; unguard gives the value back.
    QString unquoted = written;
    // Strips the outer quotes and halves doubled quotes, as a CSV reader would. For example,
    // "'-2+3" inside quotes becomes '-2+3, and unguard then returns -2+3.
    if (unquoted.startsWith(u'"'))
        unquoted = unquoted.mid(1, unquoted.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    QCOMPARE(CsvWriter::unguard(unquoted), value);
}

void TestCsvWriter::recordsEndWithCrLfAndTheMarkComesOnce()
{
    // true asks for the byte order mark, which appears only in the first takeBytes result.
    CsvWriter writer(true);
    writer.addRow({QStringLiteral("name"), QStringLiteral("mobile")});
    writer.addRow({QStringLiteral("Zoë"), QStringLiteral("+61411000001")});
    QCOMPARE(writer.takeBytes(), QByteArray("\xEF\xBB\xBFname,mobile\r\nZo\xC3\xAB,+61411000001\r\n"));
    writer.addRow({QStringLiteral("x")});
    QCOMPARE(writer.takeBytes(), QByteArray("x\r\n"));
    CsvWriter plain;
    // Two empty fields give only the separator between them.
    plain.addRow({QString(), QString()});
    QCOMPARE(plain.takeBytes(), QByteArray(",\r\n"));
    // A record without fields is an empty line.
    plain.addRow({QStringLiteral("Number"), QStringLiteral("State")});
    plain.addRow({});
    plain.addRow({QStringLiteral("1"), QStringLiteral("sent")});
    QCOMPARE(plain.takeBytes(), QByteArray("Number,State\r\n\r\n1,sent\r\n"));
}

void TestCsvWriter::writesOffTheGuiThreadAndReadsBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    QThread* gui = QThread::currentThread();
    QThread* worker = nullptr;
    // The lambda records the thread it runs on; awaitTask waits for the write to finish and yields
    // the error text.
    const QString error = awaitTask(CsvFile::write(path, false, [&worker](CsvWriter& writer) {
        worker = QThread::currentThread();
        writer.addRow({QStringLiteral("a"), QStringLiteral("=b")});
    }));
    QCOMPARE(error, QString());
    QVERIFY(worker && worker != gui);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("a,\"'=b\"\r\n"));
}

void TestCsvWriter::failedWriteLeavesNoFile_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("shortWrite");
    QTest::newRow("no folder") << false << false;
    QTest::newRow("short write, new file") << false << true;
    QTest::newRow("short write, existing file kept") << true << true;
}

void TestCsvWriter::failedWriteLeavesNoFile()
{
    QFETCH(bool, existing);
    QFETCH(bool, shortWrite);
    QTemporaryDir dir;
    // In "no folder", the path points into a subfolder that does not exist. The short-write cases
    // use the temporary folder itself.
    const QString folder = shortWrite ? dir.path() : dir.filePath(QStringLiteral("missing"));
    const QString path = folder + QStringLiteral("/out.csv");
    if (existing) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
    }
    // A file size limit makes the disk refuse the bytes past 4 KB, as a full disk does.
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    // With SIGXFSZ ignored, writing past the size limit fails with an error instead of ending the
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (shortWrite) {
        rlimit small = before;
        // The 2000 rows take at least 14000 bytes ("row," plus a number plus CRLF each), well past
        // the 4096-byte limit.
        small.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    const QString error = awaitTask(CsvFile::write(path, false, [](CsvWriter& writer) {
        for (int i = 0; i < 2000; ++i)
            writer.addRow({QStringLiteral("row"), QString::number(i)});
    }));
    // Limit and handler are restored before any check, so a failing check cannot leave them set
    // for the rest of the run.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY2(error.startsWith(QStringLiteral("Could not write ")), qPrintable(error));
    // Hidden files are listed too, so a leftover file is caught even if it is hidden.
    const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, existing ? QStringList{QStringLiteral("out.csv")} : QStringList{});
    if (existing) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old\r\n"));
    }
}

QTEST_GUILESS_MAIN(TestCsvWriter)
#include "tst_csv_writer.moc"
