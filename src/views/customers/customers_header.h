#pragma once

#include "blocs/customers/customer_filter.h"

#include <QWidget>

class FieldComboBox;
class QLabel;

// The heading row of the customers list: "Total Customers: " and the count after filtering, and at the right
// the status drop-down ("All Status", ...) and the sort drop-down ("Newest First", ...), which go on a line
// of their own under the count in a narrow window.
class CustomersHeader : public QWidget
{
    Q_OBJECT
public:
    explicit CustomersHeader(QWidget* parent = nullptr);

    void setTotal(int count);
    CustomerFilter filter() const;
    CustomerSort sort() const;

    QLabel* totalLabel() const { return m_total; }
    FieldComboBox* statusBox() const { return m_status; }
    FieldComboBox* sortBox() const { return m_sort; }

signals:
    void filterChanged(CustomerFilter filter);
    void sortChanged(CustomerSort sort);

private:
    QLabel* m_total;
    FieldComboBox* m_status;
    FieldComboBox* m_sort;
};
