#pragma once

#include <QObject>
#include <QPointer>

class QDialog;
class QScrollArea;

// Keeps a dialog on screen as its content changes: the body is as tall as it wants while the dialog fits
// the window it opens over (less a margin); beyond that the body scrolls and what sits above and below it
// (the title, the buttons) stays visible. Whenever the dialog's size changes (its data arrived, a section
// appeared) it is centred on that window again, and it is never placed past the window's edges.
class DialogFit : public QObject
{
    Q_OBJECT
public:
    // Space kept free between the dialog and the window's edges.
    static constexpr int kMargin = 16;
    // The body never shrinks below this height for lack of room.
    static constexpr int kMinBodyHeight = 96;

    // Puts body in a scroll area, which the caller places in the dialog's layout where the body would go,
    // and keeps dialog fitted from now on.
    static QScrollArea* install(QDialog* dialog, QWidget* body);
    // preferred, or less when the window parent belongs to is narrower, frame included (a dialog of a fixed
    // width uses it).
    static int fittingWidth(const QWidget* parent, int preferred);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogFit(QDialog* dialog, QScrollArea* scroll);

    // The window's area the dialog may cover, in global coordinates.
    QRect room() const;
    void scheduleFit();
    void fit();
    void centre();

    QDialog* m_dialog;
    QScrollArea* m_scroll;
    QPointer<QWidget> m_window;
    bool m_fitPending = false;
};
