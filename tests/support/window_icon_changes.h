#pragma once

#include <QObject>

class QWidget;

// Counts how often a top-level widget is told that the application's window icon changed.
class WindowIconChanges : public QObject
{
public:
    explicit WindowIconChanges(QWidget* window);
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_count = 0;
};
