/*
 * Builds the sign-up form as one vertical column: headings, seven labelled text fields with their
 * checks, a photo picker, the "Next" button and a sign-in link. addField appends each label and
 * field to the layout the constructor sets, so every addField call must come after that layout
 * exists. Both "Next" and Enter in a one-line field emit nextRequested, but only while the button
 * is not loading. The owner then calls validate, and details() or email() reads the values.
 */
#include "views/auth/signup_form.h"

#include "core/navigator.h"
#include "core/photo_file.h"
#include "core/platform/image_picker.h"
#include "core/platform/platform_services.h"
#include "views/auth/field_label.h"
#include "views/auth/photo_upload_field.h"
#include "views/auth/signup_checks.h"
#include "views/auth/signup_text_field.h"
#include "widgets/icons.h"
#include "widgets/loading_button.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using Keyboard = SignupTextField::Keyboard;

// Makes a centred, wrapped label. Plain text keeps the text from being read as rich text, and the
// sheet is passed through Palette::sheet before use.
QLabel* centredText(const QString& text, const QString& sheet, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(Palette::sheet(sheet));
    return label;
}
} // namespace

SignupForm::SignupForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("signupForm"));
    // The screen also clamps the form's fixed width to this same constant.
    setMaximumWidth(kMaxWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The order of the addWidget and addField calls below is the order the parts appear, top to
    // bottom.
    layout->addWidget(buildHeadings());
    layout->addSpacing(20);

    m_name = addField(QStringLiteral("Business Name"), true, QStringLiteral("Enter business name"),
                      Keyboard::Text, QStringLiteral("businessNameField"));
    m_name->setCheck(&SignupChecks::required);
    m_email = addField(QStringLiteral("Business Email"), true, QStringLiteral("Enter business email"),
                       Keyboard::Email, QStringLiteral("businessEmailField"));
    m_email->setCheck(&SignupChecks::email);
    m_phone = addField(QStringLiteral("Business Phone"), true, QStringLiteral("Enter business phone"),
                       Keyboard::Phone, QStringLiteral("businessPhoneField"));
    m_phone->setCheck(&SignupChecks::required);
    m_address = addField(QStringLiteral("Business Address"), true, QStringLiteral("Enter business address"),
                         Keyboard::Text, QStringLiteral("businessAddressField"), 2);
    m_address->setCheck(&SignupChecks::required);
    // No check is set, so SignupTextField::validate returns true for any text, an empty website
    // included.
    m_website = addField(QStringLiteral("Website (Optional)"), false, QStringLiteral("Enter website URL"),
                         Keyboard::WebAddress, QStringLiteral("websiteField"));
    m_password = addField(QStringLiteral("Password"), true, QStringLiteral("password"), Keyboard::Password,
                          QStringLiteral("passwordField"));
    m_password->setCheck(&SignupChecks::password);
    // Must come after m_password exists, because eyeButton derives its object name from the
    // editor's, giving "passwordFieldVisibility".
    m_password->setTrailingButton(eyeButton(m_password, QStringLiteral("password")));
    m_confirm = addField(QStringLiteral("confirm password"), true, QStringLiteral("confirm password"),
                         Keyboard::Password, QStringLiteral("confirmPasswordField"));
    // The lambda reads m_password when the check runs, so it compares against the password as it
    // is at validation time, not as it was here.
    m_confirm->setCheck(
        [this](const QString& text) { return SignupChecks::confirmation(text, m_password->text()); });
    m_confirm->setTrailingButton(eyeButton(m_confirm, QStringLiteral("confirm password")));

    auto* photoLabel = new FieldLabel(QStringLiteral("Upload Photo"), false, this);
    layout->addWidget(photoLabel);
    m_photo = new PhotoUploadField(this);
    photoLabel->setBuddy(m_photo);
    // The photo field is clicked like a button; pickPhoto decides whether its photo changes.
    connect(m_photo, &QAbstractButton::clicked, this, &SignupForm::pickPhoto);
    layout->addWidget(m_photo);
    layout->addSpacing(24);

    m_next = new LoadingButton(QStringLiteral("Next"), this);
    m_next->setObjectName(QStringLiteral("nextButton"));
    m_next->setFixedHeight(50);
    // While a code request is in flight the button is loading, and a click sends nothing, so a
    // second request cannot start.
    connect(m_next, &QPushButton::clicked, this, [this] {
        if (!m_next->isLoading())
            emit nextRequested();
    });
    layout->addWidget(m_next);
    layout->addSpacing(16);
    layout->addWidget(buildSignInRow());
}

QWidget* SignupForm::buildHeadings()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(centredText(QStringLiteral("Fill the information carefully"),
                                  QStringLiteral("color: @bodyText; font-size: 15px;"), box));
    auto* section = new QLabel(QStringLiteral("Business Information"), box);
    section->setObjectName(QStringLiteral("businessSectionTitle"));
    section->setTextFormat(Qt::PlainText);
    section->setStyleSheet(
        Palette::sheet(QStringLiteral("color: @signupGreen; font-size: 18px; font-weight: 600;")));
    layout->addWidget(section);
    return box;
}

// Appends a label, the field and 16 units of space to the form's column. The label is the editor's
// buddy. In a one-line field, Enter acts like "Next". A multi-line field has no QLineEdit, so
// Enter stays inside it.
SignupTextField* SignupForm::addField(const QString& label, bool required, const QString& hint,
                                      Keyboard keyboard, const QString& objectName, int lines)
{
    auto* fieldLabel = new FieldLabel(label, required, this);
    auto* field = new SignupTextField(label, hint, keyboard, lines, this);
    field->editor()->setObjectName(objectName);
    fieldLabel->setBuddy(field->editor());
    // lineEdit() is null for a field made with more than one line, so the address field gets no
    // connection.
    if (QLineEdit* line = field->lineEdit())
        connect(line, &QLineEdit::returnPressed, this, [this] {
            if (!m_next->isLoading())
                emit nextRequested();
        });
    // The static_cast relies on the constructor having installed a QVBoxLayout on this widget
    // before any addField call.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(fieldLabel);
    layout->addWidget(field);
    layout->addSpacing(16);
    return field;
}

// Makes the show/hide button for a password field. The update lambda copies eye, field and what,
// and it names the next action. While the text is hidden the label reads "Show password", and
// after a click it reads "Hide password".
QToolButton* SignupForm::eyeButton(SignupTextField* field, const QString& what)
{
    auto* eye = new QToolButton(this);
    eye->setObjectName(field->editor()->objectName() + QStringLiteral("Visibility"));
    eye->setAutoRaise(true);
    eye->setIconSize(QSize(20, 20));
    eye->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    auto update = [eye, field, what] {
        const bool hidden = field->isTextHidden();
        // Crossed out while the text is hidden.
        eye->setIcon(
            Icons::icon(hidden ? QStringLiteral("eye_off") : QStringLiteral("eye"), Palette::kHintGrey));
        const QString name = (hidden ? QStringLiteral("Show ") : QStringLiteral("Hide ")) + what;
        eye->setAccessibleName(name);
        eye->setToolTip(name);
    };
    // Called once now, so the icon and name match the field's starting state before any click.
    update();
    // The field is the connection's context, so the connection ends when the field is destroyed.
    // The state is flipped first, then update reads the new state.
    connect(eye, &QToolButton::clicked, field, [field, update] {
        field->setTextHidden(!field->isTextHidden());
        update();
    });
    return eye;
}

QWidget* SignupForm::buildSignInRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretches on both sides centre the question and the link in the row.
    layout->addStretch();
    auto* question = new QLabel(QStringLiteral("Already have an account? "), row);
    question->setTextFormat(Qt::PlainText);
    question->setStyleSheet(Palette::sheet(QStringLiteral("color: @mutedText; font-size: 14px;")));
    layout->addWidget(question);
    auto* signIn = new QPushButton(QStringLiteral("Sign in"), row);
    signIn->setObjectName(QStringLiteral("signInLink"));
    signIn->setProperty("link", true);
    signIn->setAccessibleName(signIn->text());
    signIn->setFlat(true);
    signIn->setStyleSheet(QStringLiteral("text-decoration: underline; font-size: 14px;"));
    connect(signIn, &QPushButton::clicked, this,
            [this] { Navigator::of(this)->pushNamed(QStringLiteral("/login")); });
    layout->addWidget(signIn);
    layout->addStretch();
    return row;
}

// The field's own validate is called before the && so it is never skipped. If the name fails, ok
// becomes false, but email and the rest still run and show their messages.
bool SignupForm::validate()
{
    bool ok = true;
    for (SignupTextField* field : {m_name, m_email, m_phone, m_address, m_website, m_password, m_confirm})
        ok = field->validate() && ok;
    return ok;
}

// Copies each field's text unchanged. The website is assigned only when its text is non-empty, and
// is otherwise left at its default.
SignupDetails SignupForm::details() const
{
    SignupDetails d;
    d.address = m_address->text();
    d.email = m_email->text();
    d.photoPath = m_photo->photo();
    d.name = m_name->text();
    d.password = m_password->text();
    d.phone = m_phone->text();
    if (!m_website->text().isEmpty())
        d.website = m_website->text();
    return d;
}

QString SignupForm::email() const
{
    return m_email->text();
}

void SignupForm::setLoading(bool loading)
{
    m_next->setLoading(loading);
}

// Asks the platform picker for an image. It keeps the current photo on an empty path or when
// PhotoFile::problem returns a message, and shows that message in a MessageBar.
void SignupForm::pickPhoto()
{
    // A cancelled pick keeps the photo picked before, and so does a file the service would refuse.
    const QString path = PlatformServices::imagePicker().pickImage(this);
    if (path.isEmpty())
        return;
    if (const std::optional<QString> problem = PhotoFile::problem(path)) {
        MessageBar::showError(this, *problem);
        return;
    }
    // Reached only after both early returns, so the field changes only on a usable file.
    m_photo->setPhoto(path);
}
