#pragma once

#include "blocs/import/import_row.h"

#include <QDialog>

class CampaignsCubit;
class CampaignSelectionView;
class ImportMappingPanel;
class ImportOptionsPanel;
class ImportPreviewCubit;
class ImportPreviewModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class SpinnerWidget;

// Importing clients from a spreadsheet file, in two steps. Step 0 ("Import Clients"): the file, how it is
// read, which column feeds which field, and the checked rows with their counts ("Cancel", "Next"; Next
// only when some row would be created or updated). Step 1 ("Assign Campaigns"): existing campaigns and an
// optional new one ("Cancel", "Back", "Import"). Accepted with plan(); it takes over both state holders.
class ImportDialog : public QDialog
{
    Q_OBJECT
public:
    ImportDialog(ImportPreviewCubit* preview, CampaignsCubit* campaigns, QWidget* parent);

    // Reads the file at path (the "Choose File…" button and a dropped file end here).
    void openFile(const QString& path);
    int step() const { return m_step; }
    ImportPlan plan() const;

    ImportPreviewCubit& preview() const { return *m_preview; }
    ImportOptionsPanel* options() const { return m_options; }
    ImportMappingPanel* mapping() const { return m_mapping; }
    ImportPreviewModel* model() const { return m_model; }
    QTableView* table() const { return m_table; }
    QLabel* countsLabel() const { return m_counts; }
    QLabel* errorLabel() const { return m_error; }
    QCheckBox* problemsOnlyBox() const { return m_problemsOnly; }
    CampaignSelectionView* campaignSelection() const { return m_campaigns; }
    QLineEdit* newCampaignField() const { return m_newCampaign; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* backButton() const { return m_back; }

    // Whether a drop of these URLs is one file the import reads (.csv, .tsv or .txt).
    static QString importablePath(const QList<QUrl>& urls);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* buildFilePage();
    QWidget* buildCampaignPage();
    void chooseFile();
    void render();
    void renderCampaigns();
    void showStep(int step);
    void handleNext();

    ImportPreviewCubit* m_preview;
    CampaignsCubit* m_campaignsCubit;
    int m_step = 0;
    QLabel* m_title;
    QStackedWidget* m_steps;
    QLabel* m_fileName;
    QPushButton* m_choose;
    SpinnerWidget* m_spinner;
    QLabel* m_busy;
    QLabel* m_error;
    ImportOptionsPanel* m_options;
    ImportMappingPanel* m_mapping;
    QLabel* m_counts;
    QCheckBox* m_problemsOnly;
    ImportPreviewModel* m_model;
    QTableView* m_table;
    CampaignSelectionView* m_campaigns;
    QLineEdit* m_newCampaign;
    QPushButton* m_back;
    QPushButton* m_next;
};
