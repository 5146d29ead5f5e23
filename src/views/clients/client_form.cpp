/*
 * Builds the client fields as a column of captioned line edits. It fills them from a Client and
 * reads them back as ClientDetails, where an empty optional field becomes no value. The
 * date-of-birth field is read-only: a left click, Return, Enter or Space on it, or its trailing
 * icon, opens a DatePickerDialog. When that dialog is accepted, its date is written into the
 * field.
 */
#include "views/clients/client_form.h"

#include "models/client.h"
#include "views/clients/clients_style.h"
#include "views/clients/date_picker_dialog.h"
#include "widgets/dialog_style.h"
#include "widgets/icons.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {
std::optional<QString> textOrNone(const QString& text)
{
    // For example, "" gives nullopt, so a blank e-mail, city or date is reported as absent rather
    // than as an empty string.
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}
} // namespace

ClientForm::ClientForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("clientForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_name = addField(QStringLiteral("Name *"), QStringLiteral("nameField"));
    m_mobile = addField(QStringLiteral("Mobile *"), QStringLiteral("mobileField"));
    m_email = addField(QStringLiteral("Email"), QStringLiteral("emailField"));
    m_city = addField(QStringLiteral("City"), QStringLiteral("cityField"));
    m_dob = addField(QStringLiteral("Date of Birth"), QStringLiteral("dobField"));
    // Read-only, so the date can only be entered through the picker, in DatePickerDialog::format's
    // form.
    m_dob->setReadOnly(true);
    m_dob->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    m_dob->setProperty("clickable", true);
    m_dob->setCursor(Qt::PointingHandCursor);
    QAction* pick = m_dob->addAction(Icons::icon(QStringLiteral("today"), ClientsStyle::mutedText()),
                                     QLineEdit::TrailingPosition);
    pick->setText(QStringLiteral("Pick a date"));
    connect(pick, &QAction::triggered, this, &ClientForm::openDatePicker);
    m_dob->setToolTip(QStringLiteral("Pick a date"));
    // The filter sends the field's clicks and activation keys to openDatePicker.
    m_dob->installEventFilter(this);
}

QLineEdit* ClientForm::addField(const QString& label, const QString& name)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setAccessibleName(label);
    // This relies on the constructor installing a QVBoxLayout before the first call.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addSpacing(6);
    layout->addWidget(DialogStyle::fieldLabel(label, this, field));
    layout->addWidget(field);
    return field;
}

void ClientForm::fill(const Client& client)
{
    m_name->setText(client.name);
    m_mobile->setText(client.mobile);
    // An absent value shows as an empty field, and values() maps it back to absent.
    m_email->setText(client.email.value_or(QString()));
    m_city->setText(client.city.value_or(QString()));
    m_dob->setText(client.dob.value_or(QString()));
}

bool ClientForm::hasRequiredFields() const
{
    // Checks only that both fields are non-empty, not their format.
    return !m_name->text().isEmpty() && !m_mobile->text().isEmpty();
}

ClientDetails ClientForm::values() const
{
    return ClientDetails{m_name->text(), m_mobile->text(), textOrNone(m_email->text()),
                         textOrNone(m_city->text()), textOrNone(m_dob->text())};
}

void ClientForm::openDatePicker()
{
    // Only one picker is open at a time: an open one is still a child of this form until its close
    // deletes it.
    if (findChild<DatePickerDialog*>())
        return;
    auto* picker = new DatePickerDialog(m_pickerStart, this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // The lambda writes only if the field still exists when the dialog is accepted.
    QPointer<QLineEdit> field(m_dob);
    connect(picker, &QDialog::accepted, this, [picker, field] {
        if (field)
            field->setText(DatePickerDialog::format(picker->selectedDate()));
    });
    // open() returns at once; the chosen date arrives later through accepted.
    picker->open();
}

bool ClientForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dob) {
        // A left release opens the picker, and returning true keeps the line edit from also
        // handling it.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            openDatePicker();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                openDatePicker();
                return true;
            }
        }
    }
    // Every other event, and every event for other watched objects, goes on to the base handling.
    return QWidget::eventFilter(watched, event);
}
