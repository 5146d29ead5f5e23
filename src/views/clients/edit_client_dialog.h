#pragma once

#include "blocs/clients/client_details.h"
#include "models/client.h"

#include <QDialog>

class ClientForm;
class QPushButton;

// An existing client's details ("Edit Client"), filled from the client. "Update" accepts when name and
// mobile are filled (else "Please enter name and mobile"); values() are the form's details.
class EditClientDialog : public QDialog
{
    Q_OBJECT
public:
    // Asks "Discard changes?" first when the user changed something.
    void reject() override;
    static constexpr int kWidth = 500;

    EditClientDialog(const Client& client, QWidget* parent);

    // The details as typed (optional ones none when empty).
    ClientDetails values() const;
    void handleUpdate();

    ClientForm* form() const { return m_form; }
    QPushButton* updateButton() const { return m_update; }
    // The stored "dob" read as a date (YYYY-MM-DD, optionally followed by a time), or today.
    static QDate pickerStartFor(const Client& client);

private:
    ClientForm* m_form;
    QPushButton* m_update;
};
