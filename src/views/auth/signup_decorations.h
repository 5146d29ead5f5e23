#pragma once

#include <QList>
#include <QObject>

class QLabel;
class QToolButton;
class QWidget;

// What the sign-up screen shows around its form in a window wider than 1200 units: the back arrow, the logo
// with the product's word, the sign-up picture with "Sign" beneath, the illustration at the bottom right and
// three dot patterns. They sit over the screen's empty sides; all but the arrow let the mouse through.
class SignupDecorations : public QObject
{
    Q_OBJECT
public:
    explicit SignupDecorations(QWidget* host);

    void setVisible(bool visible);
    // Places every piece in the host's current size.
    void place();

    QToolButton* backButton() const { return m_back; }

signals:
    void backRequested();

private:
    QWidget* m_host;
    QToolButton* m_back;
    QLabel* m_logo;
    QWidget* m_word;
    QLabel* m_picture;
    QLabel* m_pictureCaption;
    QLabel* m_illustration;
    QList<QWidget*> m_dots; // top right, left, bottom right
};
