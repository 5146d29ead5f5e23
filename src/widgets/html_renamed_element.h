#pragma once

#include <litehtml/litehtml.h>
// after litehtml.h, which they need first
#include <litehtml/el_anchor.h>
#include <litehtml/el_font.h>

#include <cstring>

// A formatting element (b, font, a, ...) that HtmlPreprocessor renamed "x-name" for the parser: it takes
// its own name back for the style sheets, with the behaviour of `Base` (litehtml's element for that name).
template <class Base> class HtmlRenamedElement final : public Base
{
public:
    using Base::Base;

    void set_tagName(const litehtml::tchar_t* tag) override
    {
        const bool renamed = tag && (tag[0] == 'x' || tag[0] == 'X') && tag[1] == '-';
        Base::set_tagName(renamed ? tag + 2 : tag);
    }
};
