#include "widgets/html_document.h"

#include "widgets/html_container.h"
#include "widgets/html_default_style.h"
#include "widgets/html_preprocessor.h"

#include <QCache>
#include <QPainter>
#include <QStringList>

namespace {

// The default style sheet plus the padding of the cells of tables with each cellpadding value the document
// uses. Parsed once per set of values (the master sheet comes before the document's own, as the attribute
// does in a browser).
std::shared_ptr<litehtml::context> contextFor(const QList<int>& cellPaddings)
{
    static QCache<QString, std::shared_ptr<litehtml::context>> contexts(32);
    QStringList values;
    for (int padding : cellPaddings)
        values.append(QString::number(padding));
    const QString key = values.join(u',');
    if (auto* cached = contexts.object(key))
        return *cached;
    QByteArray css(HtmlDefaultStyle::css());
    for (const QString& value : values) {
        const QByteArray v = value.toLatin1();
        for (const char* cell : {"td", "th"})
            css += "table[cellpadding=\"" + v + "\"] > * > tr > " + cell + " { padding: " + v + "px; }\n";
    }
    auto context = std::make_shared<litehtml::context>();
    context->load_master_stylesheet(css.constData());
    contexts.insert(key, new std::shared_ptr<litehtml::context>(context));
    return context;
}

} // namespace

HtmlDocument::HtmlDocument(const QString& html)
{
    HtmlPreprocessor::Result prepared = HtmlPreprocessor::prepare(html);
    m_container = std::make_unique<HtmlContainer>(std::move(prepared.gradients));
    // A document keeps a plain pointer to its context: the context is held by the document's owner.
    m_context = contextFor(prepared.cellPaddings);
    m_document =
        litehtml::document::createFromUTF8(prepared.utf8.constData(), m_container.get(), m_context.get());
    m_cost = 2 * html.size() * qsizetype(sizeof(QChar)) + 4096;
}

HtmlDocument::~HtmlDocument()
{
    // The document's fonts are released through the container: the document goes first.
    m_document.reset();
}

int HtmlDocument::layout(int width)
{
    width = qMax(1, width);
    if (!m_document || width == m_width)
        return m_height;
    m_container->setViewportWidth(width);
    if (m_width >= 0)
        m_document->media_changed();
    m_document->render(width);
    m_width = width;
    m_height = m_document->height();
    return m_height;
}

void HtmlDocument::draw(QPainter& painter, const QRect& clip)
{
    if (!m_document || m_width < 0)
        return;
    const litehtml::position area(clip.x(), clip.y(), clip.width(), clip.height());
    m_container->beginDraw(&painter);
    m_document->draw(HtmlContainer::hdc(&painter), 0, 0, &area);
    m_container->endDraw();
}
