#pragma once

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

// Where and how to write a CSV export: an optional choice of what to export (one radio button per scope),
// "With BOM for Excel", and the file (typed, or picked with "Browse…"). "Export" closes it with the values.
class ExportOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    ExportOptionsDialog(const QString& title, const QString& suggestedFileName, const QStringList& scopes,
                        QWidget* parent);

    int scope() const; // the index of the chosen scope (0 without scopes)
    bool withByteOrderMark() const;
    QString path() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void browse();
    void updateExportButton();

    QButtonGroup* m_scopes;
    QCheckBox* m_bom;
    QLineEdit* m_path;
    QPushButton* m_export;
};
