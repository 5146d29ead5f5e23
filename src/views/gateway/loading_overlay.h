#pragma once

#include <QPointer>
#include <QWidget>

// A dark layer (black at 30 % opacity) with a centred progress indicator that covers its parent and takes
// all input while it is shown. It takes the keyboard focus when it shows and, when it hides, gives it back
// to the control of the covered area that had it (if that one is still there, shown and enabled), else to
// the first control of the covered area: the focus never stays on the hidden layer.
class LoadingOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit LoadingOverlay(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool isCovered(const QWidget* widget) const;
    static bool canTakeFocus(const QWidget* widget);
    QWidget* firstCoveredControl() const;
    void giveFocusBack();

    QPointer<QWidget> m_previousFocus;
};
