#pragma once

#include <QWidget>

class HtmlView;
class QLabel;
class QStackedWidget;

// An e-mail body drawn as a mail client would, scrollable, with a margin of 16; "No content to preview" in
// grey when the text is empty or only white space.
class HtmlPreview : public QWidget
{
    Q_OBJECT
public:
    explicit HtmlPreview(const QString& html, QWidget* parent = nullptr);

    void setHtml(const QString& html);
    bool isEmptyShown() const;
    HtmlView* view() const { return m_view; }

private:
    QStackedWidget* m_stack;
    QLabel* m_empty;
    HtmlView* m_view;
};
