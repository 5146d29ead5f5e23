// The item models of the campaigns screen and its dialogs, checked by QAbstractItemModelTester while they
// change the ways the screens change them.
#include "views/campaigns/campaigns_table_model.h"
#include "views/campaigns/member_check_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
// Builds a Campaign with only id, name and userCount set; every other field keeps its default.
Campaign campaign(qint64 id, const QString& name, qint64 users)
{
    Campaign c;
    c.id = id;
    c.name = name;
    c.userCount = users;
    return c;
}
} // namespace

class TestCampaignsModels : public QObject
{
    Q_OBJECT

private slots:
    void campaignsTable()
    {
        CampaignsTableModel model;
        // The tester checks the model's invariants after every change made below and reports any
        // breach as a QtTest failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Rows keep the order given, not id order: id 2 "B" is row 0 and id 1 "A" is row 1.
        model.setCampaigns({campaign(2, QStringLiteral("B"), 1), campaign(1, QStringLiteral("A"), 0)});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 3);
        // Column 1 renders userCount as "<n> users" for every count, including 1 and 0.
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("1 users"));
        QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("0 users"));
        QCOMPARE(model.index(1, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("A"));
        // The actions column (2) has no display text.
        QVERIFY(model.index(0, 2).data().toString().isEmpty());
        // campaignAt takes the displayed row, so row 1 gives the campaign with id 1.
        QCOMPARE(model.campaignAt(1).id, 1);
        // An empty list clears the rows, and refilling afterwards must work again.
        model.setCampaigns({});
        QCOMPARE(model.rowCount(), 0);
        model.setCampaigns({campaign(3, QStringLiteral("C"), 12)});
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("12 users"));
    }

    void memberChecks()
    {
        MemberCheckListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A chip carries a label and two colours; only the label reaches the accessible text.
        const MemberRow::Chip premium{QStringLiteral("Premium"), Qt::white, Qt::black};
        model.setRows({MemberRow{1, QStringLiteral("Ana"), QStringLiteral("+1"), {}, false},
                       MemberRow{2, QStringLiteral("Ben"), QStringLiteral("b@x.test"), {premium}, true}});
        QCOMPARE(model.index(1, 0).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Ben, Premium, b@x.test"));
        // The last MemberRow field (true here) sets the row's initial check state.
        QCOMPARE(model.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

        // A click only asks; the check marks follow what the dialog decides.
        QSignalSpy asked(&model, &MemberCheckListModel::checkToggled);
        QVERIFY(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(asked.size(), 1);
        // The signal carries the row's id (1) and the requested state (true), not the row number.
        QCOMPARE(asked[0][0].toLongLong(), 1);
        QCOMPARE(asked[0][1].toBool(), true);
        QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // With this predicate, row 0 goes from unchecked to checked and row 1 from checked to
        // unchecked, so the one signal spans rows 0 to 1.
        model.updateChecks([](qint64 id) { return id == 1; });
        // One announcement over the changed range ("Select All" over a long list is one change).
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toModelIndex().row(), 0);
        QCOMPARE(changed[0][1].toModelIndex().row(), 1);
        QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(model.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        model.updateChecks([](qint64 id) { return id == 1; });
        // The same predicate again changes no row, so no dataChanged signal is emitted.
        QCOMPARE(changed.size(), 1); // nothing changed, nothing announced

        // "Select All" marks every row at once; a click changes its own row only; an id not listed nothing.
        model.setAllChecked(true);
        // Only row 1 was unchecked, so the range covers just row 1: the signal spans the rows that
        // changed, not the whole list.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed[1][0].toModelIndex().row(), 1);
        QCOMPARE(changed[1][1].toModelIndex().row(), 1);
        // setChecked takes an id, not a row; id 1 is row 0.
        model.setChecked(1, false);
        QCOMPARE(changed.size(), 3);
        QCOMPARE(changed[2][0].toModelIndex().row(), 0);
        QCOMPARE(changed[2][1].toModelIndex().row(), 0);
        QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(model.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        model.setChecked(99, true);
        model.setChecked(2, true);
        // Id 99 is not in the model and id 2 is already checked, so neither call emits a signal.
        QCOMPARE(changed.size(), 3);

        // Empty rows leave an empty model, which the tester also checks.
        model.setRows({});
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCampaignsModels)
#include "tst_campaigns_models.moc"
