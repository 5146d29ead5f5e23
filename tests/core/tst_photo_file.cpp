// A photo picked for upload: only a readable regular file of at most 2 MB is taken, with a message naming
// the limit otherwise; a pipe, a device or a folder is refused from its status alone, so nothing blocks,
// and reading checks again what was opened.
#include "core/app_error.h"
#include "core/photo_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
const QString kNotAFile = QStringLiteral("Only an image file of at most 2 MB can be sent as the photo");

bool writeFile(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray("\x89PNG\r\n\x1a\n")) == 8 &&
           file.resize(size); // the rest is a hole: no disk used
}

bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}
} // namespace

class TestPhotoFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Makes what kind names at a path in the temporary folder and returns the path.
    QString make(const QString& kind)
    {
        if (kind.startsWith(QLatin1Char('/')))
            return kind; // a path of the system, as it is
        const QString path = m_dir.filePath(kind + QStringLiteral(".png"));
        if (kind == QLatin1String("small"))
            return writeFile(path, 1000) ? path : QString();
        if (kind == QLatin1String("at the limit"))
            return writeFile(path, PhotoFile::kMaxBytes) ? path : QString();
        if (kind == QLatin1String("one byte over"))
            return writeFile(path, PhotoFile::kMaxBytes + 1) ? path : QString();
        if (kind == QLatin1String("5 MB"))
            return writeFile(path, 5 * 1024 * 1024) ? path : QString();
        if (kind == QLatin1String("empty"))
            return writeFile(path, 0) ? path : QString();
        if (kind == QLatin1String("folder"))
            return QDir(m_dir.path()).mkdir(kind + QStringLiteral(".png")) ? path : QString();
        if (kind == QLatin1String("fifo"))
            return makeFifo(path) ? path : QString();
        if (kind == QLatin1String("link to a fifo")) {
            const QString fifo = m_dir.filePath(QStringLiteral("target-fifo"));
            return makeFifo(fifo) && QFile::link(fifo, path) ? path : QString();
        }
        if (kind == QLatin1String("link to a small file")) {
            const QString file = m_dir.filePath(QStringLiteral("target.png"));
            return writeFile(file, 1000) && QFile::link(file, path) ? path : QString();
        }
        if (kind == QLatin1String("broken link"))
            return QFile::link(m_dir.filePath(QStringLiteral("nothing")), path) ? path : QString();
        return path; // "missing"
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void pickCheck_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem"); // empty: taken

        QTest::newRow("small regular file") << "small" << QString();
        QTest::newRow("exactly 2 MB") << "at the limit" << QString();
        QTest::newRow("symbolic link to a small file") << "link to a small file" << QString();
        QTest::newRow("one byte over 2 MB")
            << "one byte over" << QStringLiteral("The photo is 2.1 MB; the service accepts at most 2 MB");
        QTest::newRow("5 MB") << "5 MB"
                              << QStringLiteral("The photo is 5.0 MB; the service accepts at most 2 MB");
        QTest::newRow("empty file") << "empty" << QStringLiteral("The photo file is empty");
        QTest::newRow("folder") << "folder" << kNotAFile;
        QTest::newRow("fifo") << "fifo" << kNotAFile;
        QTest::newRow("symbolic link to a fifo") << "link to a fifo" << kNotAFile;
        QTest::newRow("/dev/zero") << "/dev/zero" << kNotAFile;
        QTest::newRow("/dev/urandom") << "/dev/urandom" << kNotAFile;
        QTest::newRow("missing file") << "missing" << QStringLiteral("The photo file could not be found");
        QTest::newRow("broken link") << "broken link" << QStringLiteral("The photo file could not be found");
    }

    void pickCheck()
    {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        const QString path = make(kind);
        QVERIFY(!path.isEmpty());
        QCOMPARE(PhotoFile::problem(path).value_or(QString()), problem);
        // Reading says the same, without waiting for a writer or reading a device without end.
        try {
            const QByteArray bytes = PhotoFile::readNow(path);
            QVERIFY2(problem.isEmpty(), "read what the check refused");
            QCOMPARE(bytes.size(), QFileInfo(path).size());
        } catch (const PlainError& error) {
            QCOMPARE(error.text(), QStringLiteral("Exception: ") + problem);
        }
    }

    // The file may change between the pick and the upload: what is opened is checked again.
    void readingChecksWhatItOpens_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("problem");
        QTest::newRow("replaced by a fifo") << "fifo" << kNotAFile;
        QTest::newRow("grown past 2 MB")
            << "grown" << QStringLiteral("The photo is 3.0 MB; the service accepts at most 2 MB");
        QTest::newRow("removed") << "removed" << QStringLiteral("The photo file could not be found");
    }

    void readingChecksWhatItOpens()
    {
        QFETCH(QString, change);
        QFETCH(QString, problem);
        const QString path = m_dir.filePath(QStringLiteral("changing-%1.png").arg(change));
        QVERIFY(writeFile(path, 1000));
        QCOMPARE(PhotoFile::problem(path), std::nullopt);
        if (change == QLatin1String("grown")) {
            QVERIFY(QFile(path).resize(3 * 1024 * 1024));
        } else {
            QVERIFY(QFile::remove(path));
            if (change == QLatin1String("fifo"))
                QVERIFY(makeFifo(path));
        }
        QString text;
        try {
            PhotoFile::readNow(path);
        } catch (const PlainError& error) {
            text = error.text();
        }
        QCOMPARE(text, QStringLiteral("Exception: ") + problem);
    }
};

QTEST_MAIN(TestPhotoFile)
#include "tst_photo_file.moc"
