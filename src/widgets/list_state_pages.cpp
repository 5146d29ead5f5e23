/*
 * Holds four pages in a stack and switches among them through showPage, which also carries
 * keyboard focus away from the list and back to it.
 */
#include "widgets/list_state_pages.h"

#include "widgets/palette.h"
#include "widgets/spinner_widget.h"

#include <QLabel>
#include <QVBoxLayout>

ListStatePages::ListStatePages(QWidget* list, const QString& messageObjectName, QWidget* parent)
    : QStackedWidget(parent), m_list(list), m_initial(new QWidget(this)), m_progress(new QWidget(this)),
      m_message(new QLabel(this))
{
    auto* progressLayout = new QVBoxLayout(m_progress);
    progressLayout->addWidget(new SpinnerWidget(40, Palette::kBlue, m_progress), 0, Qt::AlignCenter);
    m_message->setObjectName(messageObjectName);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 16px; color: @mutedText;")));
    // The first page added becomes current, so the empty initial page shows until a show call.
    addWidget(m_initial);
    addWidget(m_progress);
    addWidget(m_message);
    addWidget(m_list);
}

void ListStatePages::showInitial()
{
    showPage(m_initial);
}

void ListStatePages::showProgress()
{
    showPage(m_progress);
}

void ListStatePages::showMessage(const QString& text)
{
    m_message->setText(text);
    showPage(m_message);
}

void ListStatePages::showList()
{
    showPage(m_list);
}

void ListStatePages::showPage(QWidget* page)
{
    // Focus is remembered only when it sits on the list as the list leaves. Going to progress
    // keeps that memory, so a reload (progress, then list) puts focus back on the list. Going to
    // the initial or message page forgets it, and focus stays on the fallback.
    if (window()->focusWidget() == m_list && page != m_list) {
        m_listHadFocus = true;
        if (m_focusFallback)
            m_focusFallback->setFocus();
    }
    setCurrentWidget(page);
    if (page == m_list && m_listHadFocus) {
        m_listHadFocus = false;
        m_list->setFocus();
    } else if (page != m_list && page != m_progress) {
        m_listHadFocus = false;
    }
}
