// The body of a list screen: one page at a time, messages as plain text, and the focus never left on the
// hidden list (it waits on the fallback and returns when the list comes back after a reload).
#include "widgets/list_state_pages.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

// init builds a fresh window before each test and cleanup destroys it after. The window holds a
// search field used as the focus fallback and a ListStatePages wrapping a two-item list.
class TestListStatePages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsOnePageAtATime();
    void messagesArePlainText();
    void focusWaitsOnTheFallbackAndComesBack_data();
    void focusWaitsOnTheFallbackAndComesBack();
    void focusMovedElsewhereIsNotTakenBack();

private:
    // The window owns the other widgets through Qt parenting, so the raw pointers dangle once
    // cleanup resets it. init reassigns them for every test.
    std::unique_ptr<QWidget> m_window;
    QLineEdit* m_search = nullptr;
    QListWidget* m_list = nullptr;
    ListStatePages* m_pages = nullptr;
};

void TestListStatePages::init()
{
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    m_search = new QLineEdit(m_window.get());
    m_list = new QListWidget(m_window.get());
    m_list->addItems({QStringLiteral("one"), QStringLiteral("two")});
    // The second argument becomes the message label's object name, as showsOnePageAtATime checks.
    m_pages = new ListStatePages(m_list, QStringLiteral("testMessage"), m_window.get());
    m_pages->setFocusFallback(m_search);
    layout->addWidget(m_search);
    layout->addWidget(m_pages);
    m_window->show();
    m_window->activateWindow();
    // The focus tests read the window's focusWidget, so init fails unless the window actually
    // becomes active.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestListStatePages::cleanup()
{
    m_window.reset();
}

void TestListStatePages::showsOnePageAtATime()
{
    // A fresh widget must not start on the list page.
    QVERIFY(m_pages->currentWidget() != m_list);
    m_pages->showList();
    QCOMPARE(m_pages->currentWidget(), m_list);
    m_pages->showMessage(QStringLiteral("No emails yet"));
    QCOMPARE(m_pages->currentWidget(), m_pages->messageLabel());
    QCOMPARE(m_pages->messageLabel()->text(), QStringLiteral("No emails yet"));
    QCOMPARE(m_pages->messageLabel()->objectName(), QStringLiteral("testMessage"));
    m_pages->showProgress();
    QVERIFY(m_pages->currentWidget() != m_list && m_pages->currentWidget() != m_pages->messageLabel());
    m_pages->showInitial();
    // The progress and initial pages are both distinct from the list and from the message label.
    QVERIFY(m_pages->currentWidget() != m_list && m_pages->currentWidget() != m_pages->messageLabel());
}

void TestListStatePages::messagesArePlainText()
{
    m_pages->showMessage(QStringLiteral("Error: <img src=\"http://example.invalid/x.png\"><b>bold</b>"));
    // The markup must not be interpreted: the label stays plain text, so the tags show as
    // characters and no image is fetched.
    QCOMPARE(m_pages->messageLabel()->textFormat(), Qt::PlainText);
}

void TestListStatePages::focusWaitsOnTheFallbackAndComesBack_data()
{
    QTest::addColumn<bool>("throughProgress");
    QTest::addColumn<bool>("throughMessage");
    // Both rows hide the list through progress. The second row also shows a message before the
    // list returns.
    QTest::newRow("reload") << true << false;
    QTest::newRow("reload that failed once") << true << true;
}

void TestListStatePages::focusWaitsOnTheFallbackAndComesBack()
{
    QFETCH(bool, throughProgress);
    QFETCH(bool, throughMessage);
    m_pages->showList();
    m_list->setFocus();
    // Focus changes arrive through events, so the focus widget is polled until it settles on the
    // list.
    QTRY_COMPARE(m_window->focusWidget(), m_list);

    if (throughProgress) {
        m_pages->showProgress();
        // Hiding the list hands its focus to the fallback instead of leaving it on a hidden
        // widget.
        QCOMPARE(m_window->focusWidget(), m_search);
    }
    if (throughMessage) {
        m_pages->showMessage(QStringLiteral("Error: gone"));
        QCOMPARE(m_window->focusWidget(), m_search);
        // A message ends the wait: the list coming back later does not take the focus.
        m_pages->showList();
        QCOMPARE(m_window->focusWidget(), m_search);
        return;
    }
    m_pages->showList();
    // After a reload through progress only, showing the list again gives the focus back to it.
    QCOMPARE(m_window->focusWidget(), m_list);
}

void TestListStatePages::focusMovedElsewhereIsNotTakenBack()
{
    m_pages->showList();
    m_search->setFocus();
    QTRY_COMPARE(m_window->focusWidget(), m_search);
    m_pages->showProgress();
    // The focus was not on the list when it was hidden, so nothing waits to return, and showList
    // leaves the focus on the search field.
    m_pages->showList();
    QCOMPARE(m_window->focusWidget(), m_search);
}

QTEST_MAIN(TestListStatePages)
#include "tst_list_state_pages.moc"
