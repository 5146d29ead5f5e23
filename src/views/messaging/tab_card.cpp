/*
 * Builds a borderless scroll area whose transparent content holds one CardPanel with a column
 * spaced 16 px. A trailing stretch keeps the card at the top when the area is taller than the
 * card.
 */
#include "views/messaging/tab_card.h"

#include "widgets/card_panel.h"

#include <QVBoxLayout>

TabCard::TabCard(QWidget* parent) : QScrollArea(parent)
{
    // The content follows the viewport's width, so the card spans the tab.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus); // no unnamed Tab stop: the tab's controls take the focus
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("tabCardContent"));
    content->setStyleSheet(QStringLiteral("#tabCardContent { background: transparent; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 16);
    m_card = new CardPanel(content);
    m_body = new QVBoxLayout(m_card);
    m_body->setSpacing(16);
    column->addWidget(m_card);
    column->addStretch();
    setWidget(content);
    // Together with the transparent content, this lets the background behind the scroll area show
    // around the card.
    viewport()->setAutoFillBackground(false);
}
