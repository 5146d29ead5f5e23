#pragma once

#include "blocs/import/import_preview_state.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;

// How the import file is read: "Encoding", "Delimiter", "First row is a header", "Country of local
// numbers", "Date order" and "Existing clients". Shows the settings of a state; reports only the user's
// own changes.
class ImportOptionsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ImportOptionsPanel(QWidget* parent = nullptr);

    void render(const ImportPreviewState& state);

    QComboBox* encodingBox() const { return m_encoding; }
    QComboBox* delimiterBox() const { return m_delimiter; }
    QCheckBox* headerBox() const { return m_header; }
    QComboBox* regionBox() const { return m_region; }
    QComboBox* dateOrderBox() const { return m_dateOrder; }
    QComboBox* duplicatesBox() const { return m_duplicates; }
    QLabel* dateOrderNote() const { return m_dateNote; }

signals:
    void encodingChosen(const QString& encoding);
    void delimiterChosen(char delimiter);
    void headerChanged(bool hasHeader);
    void regionChosen(const QString& region);
    void dateOrderChosen(BirthDateReader::Order order);
    void duplicatesChosen(DuplicatePolicy policy);

private:
    QComboBox* addCombo(const QString& label, const QString& name, class QGridLayout* grid, int row,
                        int column);

    QComboBox* m_encoding;
    QComboBox* m_delimiter;
    QCheckBox* m_header;
    QComboBox* m_region;
    QComboBox* m_dateOrder;
    QComboBox* m_duplicates;
    QLabel* m_dateNote;
};
