#pragma once

#include <QAbstractScrollArea>
#include <QString>

// A scrollable view of an HTML document laid out to the view's width (drawn by HtmlRenderer), with a
// margin around it.
class HtmlView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit HtmlView(QWidget* parent = nullptr);

    void setHtml(const QString& html);
    QString html() const { return m_html; }
    void setDocumentMargin(int margin);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    QString m_html;
    QImage m_image;
    int m_margin = 0;
};
