#pragma once

#include <QObject>

// The application-wide pointer cursors: buttons show the hand while enabled and the arrow while disabled;
// any widget with the property "clickable" set shows the hand too.
class CursorTheme : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Installs the theme on the running application (once).
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
