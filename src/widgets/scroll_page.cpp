/*
 * Fills host with a frameless, resizable scroll area and returns its single content widget,
 * painted in a palette colour picked by object name.
 */
#include "widgets/scroll_page.h"

#include "widgets/palette.h"

#include <QScrollArea>
#include <QVBoxLayout>

QWidget* ScrollPage::create(QWidget* host, const QString& objectName, const QString& background)
{
    auto* outer = new QVBoxLayout(host);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(host);
    // The content widget is resized to fill the viewport, and scroll bars appear only where its
    // minimum size exceeds it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // no unnamed Tab stop: the page's controls take the focus
    outer->addWidget(scroll);

    auto* content = new QWidget(scroll);
    content->setObjectName(objectName);
    content->setStyleSheet(
        Palette::sheet(QStringLiteral("#%1 { background: @%2; }").arg(objectName, background)));
    scroll->setWidget(content);
    return content;
}
