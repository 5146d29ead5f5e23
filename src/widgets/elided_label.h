#pragma once

#include <QLabel>

// A one-line plain-text label that cuts its text with an ellipsis when it does not fit; the whole text is its
// accessible name and its (escaped) tooltip.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    ElidedLabel(const QString& text, QWidget* parent);

    void setFullText(const QString& text);
    QString fullText() const { return m_fullText; }
    QSize minimumSizeHint() const override;
    // As wide as the whole text: with a Preferred policy the label takes what it needs and shrinks when it
    // must.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString m_fullText;
};
