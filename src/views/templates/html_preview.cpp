/*
 * Shows either a grey "No content to preview" label or an HtmlView with the body, by switching
 * pages of a stacked widget in setHtml. The constructor calls setHtml only once both pages exist,
 * so the starting page follows the given html.
 */
#include "views/templates/html_preview.h"

#include "widgets/html_view.h"
#include "widgets/palette.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

HtmlPreview::HtmlPreview(const QString& html, QWidget* parent)
    : QWidget(parent), m_stack(new QStackedWidget(this)),
      m_empty(new QLabel(QStringLiteral("No content to preview"), m_stack)), m_view(new HtmlView(m_stack))
{
    setObjectName(QStringLiteral("htmlPreview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    m_empty->setObjectName(QStringLiteral("noContentText"));
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(Palette::sheet(QStringLiteral("color: @hintGrey; font-size: 15px;")));
    m_view->setObjectName(QStringLiteral("htmlView"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setDocumentMargin(16);
    m_view->setAccessibleName(QStringLiteral("Email preview"));
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_view);
    setHtml(html);
}

void HtmlPreview::setHtml(const QString& html)
{
    // Text that is only white space, such as " \n", counts as empty. The view is cleared too, so
    // old content does not stay behind the label.
    if (html.trimmed().isEmpty()) {
        m_view->setHtml(QString());
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    m_view->setHtml(html);
    m_stack->setCurrentWidget(m_view);
}

bool HtmlPreview::isEmptyShown() const
{
    // Compares the stack's current page, so it reports setHtml's choice even while the widget
    // itself is not on screen.
    return m_stack->currentWidget() == m_empty;
}
