#pragma once

#include "blocs/auth/auth_cubit.h"
#include "views/auth/signup_text_field.h"

#include <QWidget>

class LoadingButton;
class PhotoUploadField;
class QToolButton;

// The sign-up form, at most 400 units wide: the business's fields with their checks, the photo, "Next"
// and the way back to sign-in. It keeps what was entered while the code screen covers it.
class SignupForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 400;

    explicit SignupForm(QWidget* parent);

    // Runs every check (all messages show at once); true when all pass.
    bool validate();
    // What was entered, exactly as typed; an empty website is none. The code is left empty.
    SignupDetails details() const;
    QString email() const;

    // While the code is being requested "Next" is disabled and shows a spinner.
    void setLoading(bool loading);

signals:
    // "Next" was pressed (or Enter in a one-line field); the owner validates and sends.
    void nextRequested();

private:
    QWidget* buildHeadings();
    SignupTextField* addField(const QString& label, bool required, const QString& hint,
                              SignupTextField::Keyboard keyboard, const QString& objectName, int lines = 1);
    QToolButton* eyeButton(SignupTextField* field, const QString& what);
    QWidget* buildSignInRow();
    void pickPhoto();

    SignupTextField* m_name = nullptr;
    SignupTextField* m_email = nullptr;
    SignupTextField* m_phone = nullptr;
    SignupTextField* m_address = nullptr;
    SignupTextField* m_website = nullptr;
    SignupTextField* m_password = nullptr;
    SignupTextField* m_confirm = nullptr;
    PhotoUploadField* m_photo = nullptr;
    LoadingButton* m_next = nullptr;
};
