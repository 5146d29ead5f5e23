/*
 * Turns text into a QR code. modules encodes the text's UTF-8 bytes at low error correction into a
 * one-bit image with one pixel per module, and returns a null image when encoding throws. render
 * scales that image by a whole number of pixels per module and pads it with a white quiet zone,
 * giving an image that can be saved. The widget encodes once in its constructor and, on each
 * paint, draws the cached modules centred at the largest whole device-pixel scale that fits.
 */
#include "views/gateway/qr_code_widget.h"

#include <QLoggingCategory>
#include <QPainter>

#include <qrcodegen.hpp>

Q_LOGGING_CATEGORY(lcQrCode, "tavri.gateway.qr", QtWarningMsg)

QrCodeWidget::QrCodeWidget(const QString& text, int side, QWidget* parent)
    : QWidget(parent), m_text(text), m_modules(modules(text))
{
    setFixedSize(side, side);
    setAccessibleName(QStringLiteral("QR code"));
}

QImage QrCodeWidget::modules(const QString& text)
{
    try {
        const QByteArray utf8 = text.toUtf8();
        const std::vector<std::uint8_t> bytes(utf8.begin(), utf8.end());
        const qrcodegen::QrCode code = qrcodegen::QrCode::encodeBinary(bytes, qrcodegen::QrCode::Ecc::LOW);
        const int size = code.getSize();
        // In Format_Mono, colour index 0 is white and index 1 is black, so a set module (getModule
        // true) is drawn black.
        QImage image(size, size, QImage::Format_Mono);
        image.setColor(0, qRgb(255, 255, 255));
        image.setColor(1, qRgb(0, 0, 0));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                image.setPixel(x, y, code.getModule(x, y) ? 1 : 0);
        return image;
    } catch (const std::exception& e) {
        qCWarning(lcQrCode) << "the text does not fit into a QR code:" << e.what();
        return {};
    }
}

QImage QrCodeWidget::render(const QString& text, int modulePixels, int quietModules)
{
    const QImage code = modules(text);
    if (code.isNull())
        return {};
    // Example: a 21-module code with quietModules 2 and modulePixels 4 gives (21 + 4) * 4 = 100
    // pixels per side.
    const int side = (code.width() + 2 * quietModules) * modulePixels;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.drawImage(QRect(quietModules * modulePixels, quietModules * modulePixels, code.width() * modulePixels,
                      code.height() * modulePixels),
                code);
    return image;
}

void QrCodeWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_modules.isNull())
        return;
    // Whole device pixels per module keep the edges sharp; the rest is shared out as margin.
    const qreal ratio = devicePixelRatioF();
    // Example: a 200-pixel widget at ratio 1.5 has 300 device pixels. A 25-module code plus 4
    // quiet modules is 29, so each module gets 10 device pixels. drawn is 25 * 10 / 1.5 ≈ 166.7
    // logical pixels, leaving about 16.7 pixels of white on each side as the quiet zone.
    const int devicePixels = qFloor(qMin(width(), height()) * ratio);
    const int count = m_modules.width() + 2 * kQuietModules;
    // The floor of 1 keeps each module visible when the widget has fewer device pixels than
    // modules, but the code then overflows the widget.
    const int modulePixels = qMax(1, devicePixels / count);
    const qreal drawn = qreal(m_modules.width() * modulePixels) / ratio;
    const QRectF target((width() - drawn) / 2, (height() - drawn) / 2, drawn, drawn);
    p.drawImage(target, m_modules);
}
