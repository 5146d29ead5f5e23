#pragma once

#include "core/csv_writer.h"

#include <QString>
#include <qcorotask.h>

#include <functional>

// Writes a CSV file on a worker thread through QSaveFile: the file appears whole or not at all (a failed or
// short write leaves no file, and an existing file at the path stays as it was).
class CsvFile
{
public:
    // Fills a writer on a worker thread and saves its bytes at path. The error text, or empty on success.
    // `fill` runs on the worker: it must only read data it owns (copies, implicitly shared lists).
    static QCoro::Task<QString> write(QString path, bool withByteOrderMark,
                                      std::function<void(CsvWriter&)> fill);

    // The same on the calling thread.
    static QString writeNow(const QString& path, bool withByteOrderMark,
                            const std::function<void(CsvWriter&)>& fill);
    // Saves bytes at path through QSaveFile; the error text, or empty on success.
    static QString save(const QString& path, const QByteArray& bytes);
};
