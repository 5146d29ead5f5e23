#pragma once

#include "blocs/clients/client_details.h"

#include <QDate>
#include <QWidget>

struct Client;
class QLineEdit;

// The client details form of both client dialogs: "Name *", "Mobile *", "Email", "City" and the read-only
// "Date of Birth", which opens a date picker when clicked (or on Enter/Space) and takes the picked date as
// YYYY-MM-DD. Texts are kept exactly as typed.
class ClientForm : public QWidget
{
    Q_OBJECT
public:
    explicit ClientForm(QWidget* parent = nullptr);

    // Fills the fields from a client (absent values as empty text).
    void fill(const Client& client);
    // Where the date picker starts (today unless set).
    void setPickerStart(QDate date) { m_pickerStart = date; }
    QDate pickerStart() const { return m_pickerStart; }

    // Name and mobile are both non-empty (spaces count).
    bool hasRequiredFields() const;
    // Name and mobile as typed; e-mail, city and date of birth as typed, or none when empty.
    ClientDetails values() const;

    QLineEdit* nameField() const { return m_name; }
    QLineEdit* mobileField() const { return m_mobile; }
    QLineEdit* emailField() const { return m_email; }
    QLineEdit* cityField() const { return m_city; }
    QLineEdit* dobField() const { return m_dob; }

    // Opens the date picker (what a click on the date field does).
    void openDatePicker();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* addField(const QString& label, const QString& name);

    QLineEdit* m_name;
    QLineEdit* m_mobile;
    QLineEdit* m_email;
    QLineEdit* m_city;
    QLineEdit* m_dob;
    QDate m_pickerStart = QDate::currentDate();
};
