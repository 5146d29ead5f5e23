#pragma once

#include <QString>

class QSvgRenderer;

// One parsed renderer per SVG file, kept for the whole run. Only the user-interface thread draws.
class SvgRenderers
{
public:
    // The renderer of the file at path; null when the file is missing or not a valid SVG.
    static QSvgRenderer* of(const QString& path);
};
