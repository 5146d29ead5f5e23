#pragma once

#include <QDialog>
#include <QList>

class AudienceCubit;
class LoadingButton;
class QComboBox;
class QLabel;
class QLineEdit;

// Puts the clients shown into a campaign: "Create campaign from these clients" asks for the new campaign's
// name, "Add these clients to campaign…" for an existing campaign. The request's progress shows in the
// dialog, a failure stays in it, and a success closes it (summary() then says what was done). Takes over the
// cubit.
class AudienceDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Mode
    {
        CreateCampaign,
        AddToCampaign
    };

    AudienceDialog(Mode mode, AudienceCubit* cubit, QList<qint64> clientIds, QWidget* parent);
    ~AudienceDialog() override;

    AudienceCubit& cubit() const { return *m_cubit; }
    QLineEdit* nameField() const { return m_name; }
    QComboBox* campaignBox() const { return m_campaign; }
    LoadingButton* primaryButton() const { return m_primary; }
    QString summary() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void run();

    Mode m_mode;
    AudienceCubit* m_cubit;
    QList<qint64> m_clientIds;
    QLineEdit* m_name = nullptr;
    QComboBox* m_campaign = nullptr;
    QLabel* m_progress;
    QLabel* m_error;
    LoadingButton* m_primary;
};
