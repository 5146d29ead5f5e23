#pragma once

#include <QWidget>

// A one-line text painted with the brand gradient.
class GradientLabel : public QWidget
{
    Q_OBJECT
public:
    GradientLabel(const QString& text, const QFont& font, QWidget* parent);

    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};
