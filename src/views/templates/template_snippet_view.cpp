/*
 * Shows an API request snippet as read-only, colour-coded monospace text. setSnippet splits the
 * snippet into HighlightedCode runs and inserts each one, in its colour, as plain text under one
 * block format that carries the 160 % line height; newline runs become new blocks. A "POST" label
 * child sits over the top-right corner and is moved on every resize. colorAt reads back the colour
 * of a single character.
 */
#include "views/templates/template_snippet_view.h"

#include "views/templates/highlighted_code.h"
#include "widgets/palette.h"

#include <QFontDatabase>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace {
constexpr int kLineHeightPercent = 160;
constexpr int kBadgeMargin = 6;
} // namespace

TemplateSnippetView::TemplateSnippetView(QWidget* parent)
    : QTextEdit(parent), m_badge(new QLabel(QStringLiteral("POST"), this))
{
    setObjectName(QStringLiteral("snippetView"));
    setAccessibleName(QStringLiteral("API request"));
    setReadOnly(true);
    // Keyboard selection is added to mouse selection, so the snippet can be selected and copied
    // without a mouse.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QTextEdit::NoWrap);
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(11);
    setFont(font);
    setStyleSheet(Palette::sheet(QStringLiteral(
        "QTextEdit { background: @codeBackground; color: @codeText; border: none; border-radius: 8px; "
        "padding: 4px 6px; selection-background-color: @codeHover; }"
        "QScrollBar { background: @codeBackground; border: none; }"
        "QScrollBar:horizontal { height: 8px; } QScrollBar:vertical { width: 8px; }"
        "QScrollBar::handle { background: @codeHover; border-radius: 4px; }"
        "QScrollBar::handle:horizontal { min-width: 24px; } QScrollBar::handle:vertical { min-height: 24px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")));
    m_badge->setObjectName(QStringLiteral("postBadge"));
    m_badge->setStyleSheet(
        Palette::sheet(QStringLiteral("QLabel { background: @green; color: white; border-radius: 4px; "
                                      "padding: 1px 6px; font-size: 10px; font-weight: bold; }")));
    // The badge takes the size of its styled text before placeBadge uses its width.
    m_badge->adjustSize();
    placeBadge();
}

void TemplateSnippetView::setSnippet(const QString& snippet)
{
    m_snippet = snippet;
    // clear() drops the old runs and formats, so the cursor below starts in one empty block.
    clear();
    QTextCursor cursor(document());
    QTextBlockFormat block;
    block.setLineHeight(kLineHeightPercent, QTextBlockFormat::ProportionalHeight);
    // The first block gets the line height here; each later block gets it through
    // insertBlock(block).
    cursor.setBlockFormat(block);
    const QList<HighlightedCode::Run> runs = HighlightedCode::runs(snippet);
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const HighlightedCode::Run& run = runs[i];
        // Newlines come as runs of their own and become block breaks rather than text, so every
        // line keeps the block format.
        if (run.text == QLatin1String("\n")) {
            // The break after the last line would only add an empty line at the bottom.
            if (i + 1 < runs.size())
                cursor.insertBlock(block);
            continue;
        }
        QTextCharFormat format;
        format.setForeground(HighlightedCode::color(run.kind));
        cursor.insertText(run.text, format);
    }
    // A new snippet puts the caret and both scroll bars back at the start, so the beginning of the
    // request is in view.
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

QColor TemplateSnippetView::colorAt(int position) const
{
    QTextCursor cursor(document());
    cursor.setPosition(position);
    // Selecting one character ahead makes charFormat report the character at position, not the one
    // before it.
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return cursor.charFormat().foreground().color();
}

void TemplateSnippetView::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    placeBadge();
}

void TemplateSnippetView::placeBadge()
{
    // The badge sits kBadgeMargin in from the top and right edges: a 40 px badge in a 300 px view
    // lands at x = 254, y = 6.
    m_badge->move(width() - m_badge->width() - kBadgeMargin, kBadgeMargin);
    // raise() keeps the badge stacked above the viewport and the scroll bars.
    m_badge->raise();
}
