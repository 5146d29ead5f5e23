#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// A QR code of exactly the given text (UTF-8, low error correction), black on white with a quiet
// zone, drawn square at the widget's size.
class QrCodeWidget : public QWidget
{
    Q_OBJECT
public:
    QrCodeWidget(const QString& text, int side, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    // Whether text fits into a QR code at all (very long texts do not).
    bool isValid() const { return !m_modules.isNull(); }

    // One pixel per module, black on white, without quiet zone; a null image when text does not fit.
    static QImage modules(const QString& text);
    // The code as it is drawn: modulePixels per module and a quiet zone of quietModules on every side.
    static QImage render(const QString& text, int modulePixels, int quietModules = kQuietModules);

    static constexpr int kQuietModules = 2;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QImage m_modules;
};
