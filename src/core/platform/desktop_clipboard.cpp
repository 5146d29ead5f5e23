#include "core/platform/desktop_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <utility>

void DesktopClipboard::setText(const QString& text)
{
    m_secret.clear();
    if (auto* cb = QGuiApplication::clipboard())
        cb->setText(text);
}

void DesktopClipboard::setSecret(const QString& secret)
{
    auto* cb = QGuiApplication::clipboard();
    if (!cb)
        return;
    auto* data = new QMimeData;
    data->setText(secret);
    data->setData(QString::fromLatin1(kSecretHintType), QByteArrayLiteral("secret"));
    cb->setMimeData(data); // the clipboard takes it over
    m_secret = secret;
}

void DesktopClipboard::clearSecret()
{
    const QString secret = std::exchange(m_secret, QString());
    auto* cb = QGuiApplication::clipboard();
    if (secret.isEmpty() || !cb)
        return;
    // Ours only when it still carries the mark as well: the same text copied from elsewhere stays.
    const QMimeData* data = cb->mimeData();
    if (data && data->hasText() && data->text() == secret &&
        data->data(QString::fromLatin1(kSecretHintType)) == QByteArrayLiteral("secret"))
        cb->clear();
}
