#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Uploaded profile images, kept as files in <data dir>/storage and served at the web
// address + "/storage/" + name. Only PNG, JPEG, GIF and WebP images (recognised by
// their first bytes, whatever the declared type) up to kMaxBytes are accepted.
class ImageStore
{
public:
    static constexpr qint64 kMaxBytes = 2 * 1024 * 1024;

    explicit ImageStore(const QString& directory);

    // The stored name, or nothing with *error set to the refusal text.
    std::optional<QString> save(const QByteArray& data, QString* error);
    // The file's bytes and content type, for a name made by save().
    std::optional<QByteArray> read(const QString& name, QByteArray* contentType) const;
    // Deletes a stored image (a replaced photo, a deleted account's); other names are left alone.
    void remove(const QString& name);

    static QByteArray contentTypeOf(const QByteArray& data);

private:
    static bool isSafeName(const QString& name);
    QString m_directory;
};
