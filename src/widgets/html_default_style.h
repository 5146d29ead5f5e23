#pragma once

// The style sheet every HTML document starts from (litehtml has none of its own): the usual browser
// defaults for e-mail markup (blocks, headings, lists, tables and their border/cellpadding attributes,
// links, inline emphasis).
namespace HtmlDefaultStyle {
const char* css();
}
