#include "widgets/litehtml_document.h"

#include "core/error_text.h"
#include "widgets/html_container.h"
#include "widgets/html_default_style.h"
#include "widgets/html_preprocessor.h"
#include "widgets/html_root_element.h"

#include <QCache>
#include <QLoggingCategory>
#include <QPainter>
#include <QStringList>

Q_LOGGING_CATEGORY(lcHtml, "tavri.html", QtWarningMsg)

namespace {

QCache<QString, std::shared_ptr<litehtml::context>>& contexts()
{
    static QCache<QString, std::shared_ptr<litehtml::context>> cache(32);
    return cache;
}

// The default style sheet plus the padding of the cells of tables with each cellpadding value the document
// uses. Parsed once per set of values (the master sheet comes before the document's own, as the attribute
// does in a browser).
std::shared_ptr<litehtml::context> contextFor(const QList<int>& cellPaddings)
{
    QStringList values;
    for (int padding : cellPaddings)
        values.append(QString::number(padding));
    const QString key = values.join(u',');
    if (auto* cached = contexts().object(key))
        return *cached;
    QByteArray css(HtmlDefaultStyle::css());
    for (const QString& value : values) {
        const QByteArray v = value.toLatin1();
        for (const char* cell : {"td", "th"})
            css += "table[cellpadding=\"" + v + "\"] > * > tr > " + cell + " { padding: " + v + "px; }\n";
    }
    auto context = std::make_shared<litehtml::context>();
    context->load_master_stylesheet(css.constData());
    contexts().insert(key, new std::shared_ptr<litehtml::context>(context));
    return context;
}

} // namespace

LitehtmlDocument::LitehtmlDocument(const QString& html)
{
    m_cost = 2 * html.size() * qsizetype(sizeof(QChar)) + 4096;
    try {
        HtmlPreprocessor::Result prepared = HtmlPreprocessor::prepare(html);
        if (!prepared.drawable) {
            qCInfo(lcHtml) << "document not drawn: too long or too deeply nested";
            return;
        }
        m_container = std::make_unique<HtmlContainer>(std::move(prepared.gradients));
        // A document keeps a plain pointer to its context: the context is held by the document's owner.
        m_context = contextFor(prepared.cellPaddings);
        m_document =
            litehtml::document::createFromUTF8(prepared.utf8.constData(), m_container.get(), m_context.get());
        const auto root = std::dynamic_pointer_cast<HtmlRootElement>(m_document->root());
        if (!root || root->refused()) {
            qCInfo(lcHtml) << "document not drawn: too large for the renderer";
            m_document.reset();
        }
    } catch (...) {
        fail("building");
    }
}

LitehtmlDocument::~LitehtmlDocument()
{
    // The document's fonts are released through the container: the document goes first.
    m_document.reset();
}

void LitehtmlDocument::fail(const char* stage)
{
    qCWarning(lcHtml) << "document not drawn:" << stage << "failed:" << errorText(std::current_exception());
    m_document.reset();
    m_width = -1;
    m_height = 0;
}

int LitehtmlDocument::layout(int width)
{
    width = qMax(1, width);
    if (!m_document || width == m_width)
        return m_height;
    try {
        m_container->setViewportWidth(width);
        if (m_width >= 0)
            m_document->media_changed();
        m_document->render(width);
        m_width = width;
        m_height = m_document->height();
    } catch (...) {
        fail("layout");
    }
    return m_height;
}

void LitehtmlDocument::draw(QPainter& painter, const QRect& clip)
{
    if (!m_document || m_width < 0)
        return;
    const litehtml::position area(clip.x(), clip.y(), clip.width(), clip.height());
    m_container->beginDraw(&painter);
    try {
        m_document->draw(HtmlContainer::hdc(&painter), 0, 0, &area);
    } catch (...) {
        fail("drawing");
    }
    m_container->endDraw();
}

void LitehtmlDocument::clearContexts()
{
    contexts().clear();
}
