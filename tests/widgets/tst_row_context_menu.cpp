// The context menu of a list's rows: the row under the mouse, or for the keyboard the current row; that row
// becomes the current one; nothing opens away from the rows.
#include "widgets/row_context_menu.h"

#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTest>

class TestRowContextMenu : public QObject
{
    Q_OBJECT

private slots:
    // The list is taller than its five rows, which leaves empty space below the last row for
    // noRowNoMenu.
    void init()
    {
        m_list = std::make_unique<QListWidget>();
        for (int i = 0; i < 5; ++i)
            m_list->addItem(QStringLiteral("row %1").arg(i));
        m_list->resize(200, 400);
        m_list->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    }
    void cleanup() { m_list.reset(); }

    void theMouseChoosesTheRowUnderIt()
    {
        m_list->setCurrentRow(0);
        // visualItemRect is in viewport coordinates, so the global position is mapped through the
        // viewport.
        const QPoint pos = m_list->visualItemRect(m_list->item(3)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, m_list->viewport()->mapToGlobal(pos));
        int asked = -1;
        QPointer<QMenu> menu;
        // popup hands the chosen row to the factory and returns true once it has shown the menu
        // the factory builds.
        QVERIFY(RowContextMenu::popup(m_list.get(), &event, [&](int row) {
            asked = row;
            menu = new QMenu(m_list.get());
            menu->addAction(QStringLiteral("Delete"));
            return menu.data();
        }));
        QCOMPARE(asked, 3);
        QCOMPARE(m_list->currentRow(), 3);
        QTRY_VERIFY(menu && menu->isVisible());
        menu->close();
        QTRY_VERIFY(!menu); // deleted when it closes
    }

    void theKeyboardChoosesTheCurrentRow()
    {
        m_list->setCurrentRow(2);
        // A keyboard event carries no useful position; the row comes from the current index.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), m_list->mapToGlobal(QPoint()));
        int asked = -1;
        QVERIFY(RowContextMenu::popup(m_list.get(), &event, [&](int row) {
            asked = row;
            return new QMenu(m_list.get());
        }));
        QCOMPARE(asked, 2);
    }

    void noRowNoMenu()
    {
        bool made = false;
        const auto make = [&](int) {
            made = true;
            return new QMenu(m_list.get());
        };
        const QPoint below(10, 390); // under the last row
        QContextMenuEvent mouse(QContextMenuEvent::Mouse, below, m_list->viewport()->mapToGlobal(below));
        QVERIFY(!RowContextMenu::popup(m_list.get(), &mouse, make));
        // With no current index the keyboard path has no row either; in neither case may the
        // factory be called.
        m_list->setCurrentIndex(QModelIndex());
        QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(), m_list->mapToGlobal(QPoint()));
        QVERIFY(!RowContextMenu::popup(m_list.get(), &keyboard, make));
        QVERIFY(!made);
    }

private:
    std::unique_ptr<QListWidget> m_list;
};

QTEST_MAIN(TestRowContextMenu)
#include "tst_row_context_menu.moc"
