// Tooltips built from service text show the characters as written: a campaign or device named like markup
// is never rendered (an <img> would make Qt read the file on hover).
#include "models/device_model.h"
#include "views/campaigns/campaigns_table_model.h"
#include "views/gateway/device_card.h"
#include "widgets/client_suggestion_model.h"
#include "widgets/elided_label.h"
#include "widgets/plain_tool_tip.h"
#include "widgets/recipient_chip.h"
#include "widgets/row_actions_delegate.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

namespace {
// The same metrics go to the delegate and to RowActionsDelegate::buttonRects in rowActionTip, so
// the point the test hovers is the centre of the button the delegate lays out.
const RowActionsDelegate::Metrics kMetrics{32, 20, 4, 8, 8, 8, Qt::gray, false};

// A table whose one action button has the hostile text as its tooltip.
class HostileActions : public RowActionsDelegate
{
public:
    HostileActions(QString tip, QObject* parent)
        : RowActionsDelegate(0, kMetrics, parent), m_tip(std::move(tip))
    {
    }

protected:
    // Every row gets exactly one action, which is why rowActionTip asks buttonRects for a count of
    // 1 and takes the first rectangle.
    QList<int> rowActions(const QModelIndex&) const override { return {0}; }
    ButtonLook lookOf(int) const override
    {
        return {QStringLiteral("edit"), Qt::black, Qt::transparent, Qt::transparent, 16};
    }
    // Hands back the name unescaped, so any escaping seen in QToolTip::text has to come from the
    // delegate's own handling of tooltipOf.
    QString tooltipOf(int) const override { return m_tip; }

private:
    QString m_tip;
};

// Builds a one-campaign model and reads the tooltip role of its name cell, the text a table view
// would pass on to QToolTip.
QString campaignTableTip(const QString& name)
{
    CampaignsTableModel model;
    Campaign campaign;
    campaign.id = 1;
    campaign.name = name;
    model.setCampaigns({campaign});
    return model.index(0, CampaignsTableModel::NameColumn).data(Qt::ToolTipRole).toString();
}

// Reads the tooltip role of the only row, so the name under test is the one client the model
// holds.
QString suggestionTip(const QString& name)
{
    ClientSuggestionModel model;
    Client client;
    client.id = 1;
    client.name = name;
    client.mobile = QStringLiteral("+61400000001");
    model.setClients({client});
    return model.index(0).data(Qt::ToolTipRole).toString();
}

// The label is never shown; its tooltip property is read straight after construction.
QString elidedLabelTip(const QString& name)
{
    ElidedLabel label(name, nullptr);
    return label.toolTip();
}

// Returns a sentinel string when the child is missing, so the comparison fails with a readable
// value instead of dereferencing null.
QString deviceCardTip(const QString& name)
{
    DeviceModel device;
    device.id = 5;
    device.name = name;
    device.isActive = true;
    DeviceCard card(device);
    auto* label = card.findChild<QWidget*>(QStringLiteral("deviceName"));
    return label ? label->toolTip() : QStringLiteral("no name label");
}

// Takes the real event path: the view is shown, a ToolTip help event is sent to the viewport at
// the button's centre, and whatever QToolTip then displays is returned.
QString rowActionTip(const QString& name)
{
    QStandardItemModel model(1, 1);
    QTableView view;
    view.setModel(&model);
    view.setItemDelegate(new HostileActions(name, &view));
    view.resize(300, 200);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return QStringLiteral("not shown");
    const QRect cell = view.visualRect(model.index(0, 0));
    const QPoint pos = RowActionsDelegate::buttonRects(kMetrics, cell, 1).first().center();
    // visualRect and buttonRects give viewport coordinates, so the local position is used as is
    // and the global one is mapped through the viewport.
    QHelpEvent help(QEvent::ToolTip, pos, view.viewport()->mapToGlobal(pos));
    QCoreApplication::sendEvent(view.viewport(), &help);
    const QString shown = QToolTip::text();
    // Hidden so a tip left over from one data row is not what the next row reads.
    QToolTip::hideText();
    return shown;
}
} // namespace

class TestPlainToolTips : public QObject
{
    Q_OBJECT

private slots:
    void hostileNamesStayText_data();
    void hostileNamesStayText();
    void emptyTextGivesNoTooltip();
    void widgetsAreDescribedInPlainText_data();
    void widgetsAreDescribedInPlainText();
};

// Five places times four names gives twenty rows, each tagged "place: name".
void TestPlainToolTips::hostileNamesStayText_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("name");
    const QStringList places{QStringLiteral("campaigns table"), QStringLiteral("elided label"),
                             QStringLiteral("device card"), QStringLiteral("row actions"),
                             QStringLiteral("recipient suggestions")};
    const QStringList names{QStringLiteral("<img src=\"/dev/zero\">"), QStringLiteral("<b>x</b>"),
                            QStringLiteral("Tom & Jerry's \"Sale\"   two  spaces"),
                            QStringLiteral("plain name")};
    for (const QString& place : places)
        for (const QString& name : names)
            QTest::newRow(qPrintable(place + QStringLiteral(": ") + name)) << place << name;
}

void TestPlainToolTips::hostileNamesStayText()
{
    QFETCH(QString, place);
    QFETCH(QString, name);
    QString tip;
    // Anything not matched falls through to the row-actions path.
    if (place == QLatin1String("campaigns table"))
        tip = campaignTableTip(name);
    else if (place == QLatin1String("elided label"))
        tip = elidedLabelTip(name);
    else if (place == QLatin1String("device card"))
        tip = deviceCardTip(name);
    else if (place == QLatin1String("recipient suggestions"))
        tip = suggestionTip(name);
    else
        tip = rowActionTip(name);

    QCOMPARE(tip, plainToolTip(name));
    // Qt treats the tooltip as rich text, so nothing in it is guessed; rendered, it reads the name exactly,
    // and it holds no markup of the name's own.
    QVERIFY(Qt::mightBeRichText(tip));
    QVERIFY(!tip.contains(QLatin1String("<img")));
    QVERIFY(!tip.contains(QLatin1String("<b>")));
    QTextDocument rendered;
    rendered.setHtml(tip);
    // The name with quotes, an ampersand and runs of spaces shows that rendering gives back every
    // character, repeated spaces included.
    QCOMPARE(rendered.toPlainText(), name);
}

void TestPlainToolTips::emptyTextGivesNoTooltip()
{
    // An empty input gives an empty string, not an empty rich-text wrapper, so Qt shows no tooltip
    // at all.
    QCOMPARE(plainToolTip(QString()), QString());
}

// Three places times three names gives nine rows.
void TestPlainToolTips::widgetsAreDescribedInPlainText_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("name");
    const QStringList places{QStringLiteral("elided label"), QStringLiteral("device card"),
                             QStringLiteral("recipient chip")};
    const QStringList names{QStringLiteral("<img src=\"/dev/zero\">"),
                            QStringLiteral("Tom & Jerry's <b>Sale</b>"), QStringLiteral("plain name")};
    for (const QString& place : places)
        for (const QString& name : names)
            QTest::newRow(qPrintable(place + QStringLiteral(": ") + name)) << place << name;
}

void TestPlainToolTips::widgetsAreDescribedInPlainText()
{
    // Qt describes a widget by its tooltip: the escaped paragraph would reach assistive technology as
    // markup, so the description is the text itself.
    QFETCH(QString, place);
    QFETCH(QString, name);
    // The owner holds the top-level widget, while the described widget may be one of its children;
    // both go when the unique_ptr is destroyed at the end of the function.
    std::unique_ptr<QWidget> owner;
    QWidget* described = nullptr;
    QString expected = name;
    if (place == QLatin1String("elided label")) {
        owner = std::make_unique<ElidedLabel>(name, nullptr);
        described = owner.get();
    } else if (place == QLatin1String("device card")) {
        DeviceModel device;
        device.id = 5;
        device.name = name;
        device.isActive = true;
        owner = std::make_unique<DeviceCard>(device);
        described = owner->findChild<QWidget*>(QStringLiteral("deviceName"));
    } else {
        owner = std::make_unique<RecipientChip>(name, QStringLiteral("Ana"), nullptr);
        described = owner->findChild<QWidget*>(QStringLiteral("removeRecipientButton"));
        // For the chip, the checked text is the remove button's "Remove " followed by the name,
        // not the name alone.
        expected = QStringLiteral("Remove ") + name;
    }
    QVERIFY(described);
    QCOMPARE(described->toolTip(), plainToolTip(expected));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(described);
    QVERIFY(iface);
    // The tooltip is compared with its escaped form, while the accessible description must equal
    // the raw text.
    QCOMPARE(iface->text(QAccessible::Description), expected);
}

QTEST_MAIN(TestPlainToolTips)
#include "tst_plain_tool_tips.moc"
