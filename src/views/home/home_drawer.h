#pragma once

#include <QWidget>

class HomeSidebar;
class QVariantAnimation;

// The side panel of the narrow layout: slides the sidebar in over the content, above a dimmed backdrop.
// A click on the backdrop, Escape or choosing an entry closes it.
class HomeDrawer : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSlideMs = 250;

    // Covers parent (the home screen) while open.
    explicit HomeDrawer(QWidget* parent);

    void openPanel();
    void closePanel();
    // Hides at once, without the slide (the layout became wide).
    void dismiss();
    bool isOpen() const { return m_open; }
    HomeSidebar* sidebar() const { return m_sidebar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void place();

    HomeSidebar* m_sidebar;
    QVariantAnimation* m_slide;
    qreal m_progress = 0.0;
    bool m_open = false;
};
