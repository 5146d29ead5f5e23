#include "resources/svg_renderers.h"

#include <QHash>
#include <QSvgRenderer>

QSvgRenderer* SvgRenderers::of(const QString& path)
{
    // Never destroyed: the renderers stay reachable to the end, and no QObject is deleted after the
    // application object is gone.
    static auto& renderers = *new QHash<QString, QSvgRenderer*>;
    auto it = renderers.constFind(path);
    if (it == renderers.constEnd()) {
        auto* renderer = new QSvgRenderer(path);
        if (!renderer->isValid()) {
            delete renderer;
            renderer = nullptr;
        }
        it = renderers.insert(path, renderer);
    }
    return *it;
}
