/*
 * Supplies the base style sheet as one raw string literal, which litehtml reads before a
 * document's own rules. The literal has static storage, so the returned pointer stays valid for
 * the whole program and is never freed.
 */
#include "widgets/html_default_style.h"

// Later rules beat earlier ones of equal specificity: table[border="0"] > * > tr > td comes after
// table[border] > * > tr > td and has the same selector weight, so border="0" removes the 1px cell
// borders that any border attribute would otherwise give.
const char* HtmlDefaultStyle::css()
{
    // Sizes in em nest: under a 16px parent an h1 is 2em = 32px, and its 0.67em margins use its
    // own size, about 21px. List markers follow depth (disc, then circle for a ul inside a list,
    // then square at the third level), and nested lists lose their 1em vertical margins. A table
    // is centred by auto side margins when it or its container has align="center"; align="right"
    // on a container sets only the left margin to auto.
    return R"css(
html { display: block; }
head, script, style, title, meta, link, base, template, noscript, param, area, datalist { display: none; }
x-script, x-template, x-svg, x-math, x-frameset, x-noscript, x-isindex { display: none; }
body { display: block; margin: 8px; }
div, p, section, article, header, footer, nav, main, aside, address, figure, figcaption, form, fieldset,
legend, details, summary, center, dl, dt, dd, blockquote, hr, h1, h2, h3, h4, h5, h6, pre, ul, ol, menu,
hgroup, dir { display: block; }
li { display: list-item; }
p, dl, pre, ul, ol, menu, dir { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin: 1em 40px; }
h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; font-weight: bold; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; font-weight: bold; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; font-weight: bold; }
h4 { margin-top: 1.33em; margin-bottom: 1.33em; font-weight: bold; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; font-weight: bold; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; font-weight: bold; }
ul, ol, menu, dir { padding-left: 40px; }
ul, menu, dir { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; }
ul ul ul, ul ol ul, ol ul ul, ol ol ul { list-style-type: square; }
ul ul, ul ol, ol ol, ol ul { margin-top: 0; margin-bottom: 0; }
dd { margin-left: 40px; }
b, strong, th { font-weight: bold; }
i, em, cite, var, dfn, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
a[href] { color: #0000ee; text-decoration: underline; }
center { text-align: center; }
pre, code, kbd, samp, tt { font-family: monospace; }
pre { white-space: pre; }
small { font-size: smaller; }
big { font-size: larger; }
sub { vertical-align: sub; font-size: smaller; }
sup { vertical-align: super; font-size: smaller; }
hr { border-style: solid; border-width: 1px; border-color: #c0c0c0; margin-top: 0.5em; margin-bottom: 0.5em; }
img { display: inline-block; }
br { display: block; }
table { display: table; border-collapse: separate; border-spacing: 2px; text-indent: 0; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
caption { display: table-caption; text-align: center; }
col { display: table-column; }
colgroup { display: table-column-group; }
td[align="center"] > table, th[align="center"] > table, div[align="center"] > table, center > table,
table[align="center"] { margin-left: auto; margin-right: auto; }
td[align="right"] > table, th[align="right"] > table, div[align="right"] > table { margin-left: auto; }
table[border] { border-style: solid; border-color: #808080; }
table[border] > * > tr > td, table[border] > * > tr > th { border: 1px solid #808080; }
table[border="0"] > * > tr > td, table[border="0"] > * > tr > th { border-style: none; }
)css";
}
