#pragma once

#include <QObject>

class QWidget;

// Tells once, right after the first paint of a widget or of any widget inside it, that its frame is on
// screen: work that frame does not need can start then. A child of the widget; it deletes itself once it has
// told.
class FirstPaint : public QObject
{
    Q_OBJECT
public:
    explicit FirstPaint(QWidget* content);

signals:
    void painted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_content;
    bool m_seen = false;
};
