#pragma once

#include <QStackedWidget>

class QLabel;

// The body of a list screen, one page at a time: nothing (before the first load), a turning progress
// indicator, a centred plain-text message (an error, or "nothing yet"), or the list itself. Focus never stays
// on the hidden list: while the list is away it waits on the fallback widget, and it comes back to the list
// when the list returns after a reload.
class ListStatePages : public QStackedWidget
{
    Q_OBJECT
public:
    // Takes the list over as its last page; the message label gets messageObjectName.
    ListStatePages(QWidget* list, const QString& messageObjectName, QWidget* parent);

    // Where the focus waits while the list is away.
    void setFocusFallback(QWidget* widget) { m_focusFallback = widget; }

    void showInitial();
    void showProgress();
    void showMessage(const QString& text);
    void showList();

    QLabel* messageLabel() const { return m_message; }

private:
    void showPage(QWidget* page);

    QWidget* m_list;
    QWidget* m_initial;
    QWidget* m_progress;
    QLabel* m_message;
    QWidget* m_focusFallback = nullptr;
    bool m_listHadFocus = false; // when a reload took the list away
};
