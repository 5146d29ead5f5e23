#pragma once

#include <QTextEdit>

class QLabel;

// A card's API view: the request snippet coloured run by run, selectable (mouse and keyboard), monospace
// 11 with a line height of 1.6 on the dark code background, scrollable, with a "POST" badge in the top-right
// corner. The text is inserted as plain runs: nothing in it is read as markup, so nothing can load a
// resource. (A rich-text document because its layout keeps the line height; the snippet is a few lines.)
class TemplateSnippetView : public QTextEdit
{
    Q_OBJECT
public:
    explicit TemplateSnippetView(QWidget* parent);

    void setSnippet(const QString& snippet);
    QString snippet() const { return m_snippet; }
    // The foreground of the character at position (tests read the colouring).
    QColor colorAt(int position) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeBadge();

    QString m_snippet;
    QLabel* m_badge;
};
