#pragma once

#include "models/user.h"

#include <QDialog>
#include <QPointer>
#include <qcorotask.h>

class LoadingButton;
class QLabel;
class QLineEdit;
class QPushButton;
class UsersCubit;

// "AWS SES Config - " and the customer's name: the customer's e-mail sending tenant and configuration set,
// prefilled from the record. "Save" refuses an empty field ("Both fields are required"; spaces count and are
// sent as typed), then saves through the customers screen's UsersCubit, which reloads the list before it
// answers; success accepts, a failure shows "Error: " and the error and keeps the texts. While saving,
// neither button nor Escape closes the dialog.
class AwsConfigDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kFieldWidth = 400;

    AwsConfigDialog(const User& user, UsersCubit* cubit, QWidget* parent);

    // "Both fields are required" when either text has no characters at all, else empty.
    static QString check(const QString& tenantName, const QString& configurationSet);

    QLineEdit* tenantField() const { return m_tenant; }
    QLineEdit* configurationSetField() const { return m_configurationSet; }
    QPushButton* cancelButton() const { return m_cancel; }
    LoadingButton* saveButton() const { return m_save; }
    bool isSaving() const { return m_saving; }

    // The "Save" press.
    QCoro::Task<> save();

public slots:
    void reject() override;

private:
    void setSaving(bool saving);
    QWidget* barAnchor();

    qint64 m_userId;
    QPointer<UsersCubit> m_cubit;
    QLineEdit* m_tenant;
    QLineEdit* m_configurationSet;
    QPushButton* m_cancel;
    LoadingButton* m_save;
    bool m_saving = false;
};
