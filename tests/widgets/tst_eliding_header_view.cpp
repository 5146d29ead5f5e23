// Column titles too wide for their section end in "…" even when a style sheet draws the sections; titles
// that fit are left whole.
#include "widgets/eliding_header_view.h"

#include <QStandardItemModel>
#include <QStyleOptionHeader>
#include <QTest>

namespace {
// The header's own view of a section, as it paints it.
class ProbedHeader : public ElidingHeaderView
{
public:
    using ElidingHeaderView::ElidingHeaderView;
    // Fills a header style option exactly as painting a section would and returns its text, so the
    // test sees the title after eliding rather than the model's label. The subclass exists only to
    // reach the protected initStyleOptionForIndex.
    QString paintedTitle(int section) const
    {
        QStyleOptionHeaderV2 option;
        initStyleOptionForIndex(&option, section);
        return option.text;
    }
};
} // namespace

class TestElidingHeaderView : public QObject
{
    Q_OBJECT

private slots:
    void titlesElideToTheirSection_data()
    {
        // Pixels added to the width the title needs, where a negative value leaves the title short
        // of room.
        QTest::addColumn<int>("extra");
        QTest::addColumn<bool>("elided");
        QTest::newRow("room to spare") << 40 << false;
        // With extra 0 the section is exactly the title's advance plus 20, and the whole title
        // must still be painted.
        QTest::newRow("just enough") << 0 << false;
        // One pixel less than the previous row already forces the ellipsis.
        QTest::newRow("a pixel short") << -1 << true;
        QTest::newRow("half") << -60 << true;
    }

    void titlesElideToTheirSection()
    {
        QFETCH(int, extra);
        QFETCH(bool, elided);
        const QString title = QStringLiteral("Campaigns and more");
        QStandardItemModel model(1, 2);
        model.setHorizontalHeaderLabels({title, QStringLiteral("Action")});
        ProbedHeader header(Qt::Horizontal, 20, nullptr);
        header.setStyleSheet(QStringLiteral("QHeaderView { font-weight: bold; font-size: 14px; }"
                                            "QHeaderView::section { padding-left: 12px; }"));
        header.setModel(&model);
        header.setMinimumSectionSize(1);
        header.resize(600, 40);
        header.show();
        // The title is measured with the header's own fontMetrics() after the style sheet is set
        // and the header is shown, so the width follows the bold 14px font the sheet sets.
        header.resizeSection(0, header.fontMetrics().horizontalAdvance(title) + 20 + extra);
        const QString painted = header.paintedTitle(0);
        if (elided) {
            QVERIFY2(painted.endsWith(QChar(0x2026)), qPrintable(painted));
            // chopped(1) drops the single "…" character, and what remains must be a leading part
            // of the title.
            QVERIFY(title.startsWith(painted.chopped(1)));
        } else {
            QCOMPARE(painted, title);
        }
        // Section 1 is never resized here, and its short title must come through unchanged.
        QCOMPARE(header.paintedTitle(1), QStringLiteral("Action"));
    }
};

QTEST_MAIN(TestElidingHeaderView)
#include "tst_eliding_header_view.moc"
