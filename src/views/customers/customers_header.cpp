/*
 * Builds the heading row: the total label and two drop-downs filled, in order, from
 * CustomerFilters' filter and sort lists. A change in either box emits filterChanged or
 * sortChanged with the value mapped back from the box's index. setTotal is left to the owner,
 * which calls it after each recount.
 */
#include "views/customers/customers_header.h"

#include "widgets/field_combo_box.h"
#include "widgets/heading_row_layout.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>

CustomersHeader::CustomersHeader(QWidget* parent)
    : QWidget(parent), m_total(new QLabel(this)), m_status(new FieldComboBox(this)),
      m_sort(new FieldComboBox(this))
{
    setObjectName(QStringLiteral("customersHeader"));
    m_total->setObjectName(QStringLiteral("totalCustomers"));
    m_total->setTextFormat(Qt::PlainText);
    m_total->setStyleSheet(
        Palette::sheet(QStringLiteral("font-size: 18px; font-weight: bold; color: @text;")));

    m_status->setObjectName(QStringLiteral("statusFilter"));
    m_status->setAccessibleName(QStringLiteral("Status"));
    for (const CustomerFilter filter : CustomerFilters::filters())
        m_status->addItem(CustomerFilters::label(filter), CustomerFilters::value(filter));
    m_sort->setObjectName(QStringLiteral("sortOrder"));
    m_sort->setAccessibleName(QStringLiteral("Sort"));
    for (const CustomerSort sort : CustomerFilters::sorts())
        m_sort->addItem(CustomerFilters::label(sort), CustomerFilters::value(sort));
    for (FieldComboBox* box : {m_status, m_sort})
        box->setMinimumWidth(160);

    // The boxes are filled before these connections, so adding items emits nothing.
    connect(m_status, &QComboBox::currentIndexChanged, this, [this] { emit filterChanged(filter()); });
    connect(m_sort, &QComboBox::currentIndexChanged, this, [this] { emit sortChanged(sort()); });

    // The drop-downs go under the count when the window is too narrow for both on one line.
    auto* boxes = new QWidget(this);
    auto* boxesLayout = new QHBoxLayout(boxes);
    boxesLayout->setContentsMargins(0, 0, 0, 0);
    boxesLayout->setSpacing(12);
    boxesLayout->addWidget(m_status);
    boxesLayout->addWidget(m_sort);
    auto* layout = new HeadingRowLayout(this, 12);
    layout->addWidget(m_total);
    layout->addWidget(boxes);
    // Shows "Total Customers: 0" until the first count.
    setTotal(0);
}

void CustomersHeader::setTotal(int count)
{
    m_total->setText(QStringLiteral("Total Customers: ") + QString::number(count));
}

CustomerFilter CustomersHeader::filter() const
{
    // currentIndex is -1 on an empty box; qMax makes it 0, and an index past the list falls back
    // to All.
    return CustomerFilters::filters().value(qMax(0, m_status->currentIndex()), CustomerFilter::All);
}

CustomerSort CustomersHeader::sort() const
{
    // Same guard, falling back to Newest.
    return CustomerFilters::sorts().value(qMax(0, m_sort->currentIndex()), CustomerSort::Newest);
}
