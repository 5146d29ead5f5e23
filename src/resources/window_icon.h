#pragma once

#include <QIcon>
#include <QList>

class QWidget;

// The application's window icon: the bundled app_icon picture drawn at the sizes the X11 window manager is
// given for a scalable icon, through the SVG renderer the splash screen already uses (Qt's SVG icon-engine
// plug-in is not loaded for it). It is set once a screen has painted, so no first frame waits for it.
class WindowIcon
{
public:
    static QIcon make();
    static QList<int> sizes() { return {16, 32, 64, 128}; }

    // Sets the application's window icon once, right after the first paint of `content` or a widget inside
    // it. Nothing is drawn for the icon before then.
    static void setAfterFirstPaint(QWidget* content);
};
