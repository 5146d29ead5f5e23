#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <memory>

class HtmlDocument;

// A scrollable view of an HTML document laid out to the view's width (litehtml through HtmlDocument), with
// a margin around it. The document is parsed once per setHtml, laid out again only when the width changes,
// and only its visible part is drawn; one that cannot be drawn shows "Preview unavailable".
class HtmlView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit HtmlView(QWidget* parent = nullptr);
    ~HtmlView() override;

    void setHtml(const QString& html);
    QString html() const { return m_html; }
    void setDocumentMargin(int margin);
    // The laid-out document's size (without the margins).
    QSize documentSize() const;
    // False when the document cannot be drawn: the view shows "Preview unavailable".
    bool isDrawable() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    QString m_html;
    std::unique_ptr<HtmlDocument> m_document;
    int m_margin = 0;
};
