#pragma once

#include "widgets/css_gradient.h"

#include <QList>

#include <litehtml/litehtml.h>

class QPainter;

// litehtml's drawing and measuring callbacks on a QPainter (the `hdc` litehtml passes around). Fonts are
// QFonts; backgrounds, rounded corners, borders, list markers and gradient markers
// (HtmlPreprocessor) are drawn here. It loads nothing: images, style sheets and links are ignored (an image
// keeps the box its attributes give it), and an anchor click opens nothing.
class HtmlContainer final : public litehtml::document_container
{
public:
    explicit HtmlContainer(QList<CssGradient> gradients = {});
    ~HtmlContainer();

    // The width layouts are made for (the client rectangle and the media width).
    void setViewportWidth(int width) { m_viewportWidth = width; }
    // The painter of the draw about to start (litehtml's clip callbacks do not pass it), and the end of
    // that draw (clips litehtml left open are closed).
    void beginDraw(QPainter* painter);
    void endDraw();
    static QPainter* painter(litehtml::uint_ptr hdc) { return reinterpret_cast<QPainter*>(hdc); }
    static litehtml::uint_ptr hdc(QPainter* painter) { return reinterpret_cast<litehtml::uint_ptr>(painter); }

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                    bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                        litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                      const litehtml::position& draw_pos, bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                    litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element>
    create_element(const litehtml::tchar_t* tag_name, const litehtml::string_map& attributes,
                   const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    QList<CssGradient> m_gradients;
    int m_viewportWidth = 600;
    // The painter of the draw in progress and how many clips it has saved (set_clip/del_clip pairs).
    QPainter* m_painter = nullptr;
    int m_clipDepth = 0;
};
