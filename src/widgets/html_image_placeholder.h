#pragma once

#include <litehtml/litehtml.h>
// after litehtml.h, which it needs first
#include <litehtml/el_image.h>

// An <img> of an HTML preview: nothing is loaded, so it is drawn as an empty light box of the size its
// attributes or style give it (as a mail client shows a blocked image), inside its own borders.
class HtmlImagePlaceholder final : public litehtml::el_image
{
public:
    explicit HtmlImagePlaceholder(const std::shared_ptr<litehtml::document>& doc);

    void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) override;
};
