#pragma once

#include "blocs/import/column_mapping.h"

#include <QStringList>
#include <QWidget>

class QComboBox;

// Which column feeds each client field: "Name", "Last name" (joined to the name with a space), "Mobile",
// "E-mail", "City", "Date of birth"; each a choice of "(none)" or one of the file's columns.
class ImportMappingPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFieldCount = 6;

    explicit ImportMappingPanel(QWidget* parent = nullptr);

    void render(const QStringList& header, const ColumnMapping& mapping);
    ColumnMapping mapping() const;
    QComboBox* box(int field) const { return m_boxes[field]; }
    // The box of the field whose label is label ("Mobile"), or null.
    QComboBox* box(const QString& label) const;

signals:
    void mappingChosen(const ColumnMapping& mapping);

private:
    QComboBox* m_boxes[kFieldCount];
    QStringList m_header;
};
