#pragma once

#include <QObject>

// Shift+F10 opens the context menu of the widget the key goes to, as the Menu key does (a keyboard
// QContextMenuEvent: lists and tables put their menu at the current row). Filters the whole application once
// installed; installing again does nothing.
class ContextMenuKey : public QObject
{
    Q_OBJECT
public:
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
