#pragma once

class QString;
class QWidget;

// A page that scrolls as a whole: host gets a frameless scroll area filling it, holding one content widget.
class ScrollPage
{
public:
    // The content widget (named objectName, painted in the palette colour background, e.g. "headerGrey"); lay
    // out the page in it.
    static QWidget* create(QWidget* host, const QString& objectName, const QString& background);
};
