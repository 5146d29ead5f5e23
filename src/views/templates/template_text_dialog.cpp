/*
 * The shared form and submit flow of the SMS and WhatsApp template dialogs. The constructor puts
 * the form in a DialogFit scroll area between the title and the button row. It also follows the
 * editor cubit's changes, so Cancel is disabled and the submit button shows loading while a save
 * runs. submit checks both fields, awaits the editor's save of the subclass's draft(), then
 * accepts on success or shows an error bar. reject is refused while saving and otherwise asks
 * DiscardChangesGuard before closing. The toolbar and the length counter exist only when Options
 * asks for them.
 */
#include "views/templates/template_text_dialog.h"

#include "blocs/templates/template_editor_cubit.h"
#include "views/templates/format_toolbar.h"
#include "views/templates/placeholder_chips.h"
#include "views/templates/template_message_edit.h"
#include "widgets/button_style.h"
#include "widgets/dialog_fit.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialog_style.h"
#include "widgets/discard_changes_guard.h"
#include "widgets/loading_button.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/sms_encoding_line.h"
#include "widgets/sms_length_counter.h"
#include "widgets/text_field_edits.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QLabel* caption(const QString& text, QWidget* parent)
{
    return DialogStyle::fieldLabel(text, parent);
}

void markInvalid(QWidget* field, QLabel* check, bool invalid)
{
    // The text and the accessible description both say "Required" only while the field is empty,
    // so screen readers hear the same check that is shown.
    check->setText(invalid ? QStringLiteral("Required") : QString());
    check->setVisible(invalid);
    field->setAccessibleDescription(invalid ? QStringLiteral("Required") : QString());
    field->setProperty("invalid", invalid);
    // The "invalid" property feeds the style sheet rules that select on it; unpolish and polish
    // make the style read it again, because a changed dynamic property alone does not restyle the
    // widget.
    field->style()->unpolish(field);
    field->style()->polish(field);
}
} // namespace

TemplateTextDialog::TemplateTextDialog(const Options& options, TemplateEditorCubit* editor, QWidget* parent)
    : QDialog(parent), m_editor(editor)
{
    // As the editor's parent, the dialog owns it, and the editor is destroyed with the dialog.
    m_editor->setParent(this);
    setObjectName(options.objectName);
    setWindowTitle(options.title);
    setModal(true);
    setFixedWidth(DialogFit::fittingWidth(parent, kWidth));
    setStyleSheet(Palette::sheet(QStringLiteral("#%1 { background: white; }").arg(options.objectName)));

    auto* title = new QLabel(options.title, this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    ButtonStyle::makeDialogTitle(title);

    // The form scrolls when the window is too low for it ("Required" lines and a growing message make it
    // taller); the title and the buttons stay in view.
    m_scroll = DialogFit::install(this, buildForm(options));
    m_scroll->setObjectName(QStringLiteral("formScroll"));

    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    // With autoDefault off, Cancel never becomes the default button when it has focus, so Enter
    // stays with the submit button.
    m_cancel->setAutoDefault(false);
    ButtonStyle::makeText(m_cancel);
    m_submit = new LoadingButton(options.submitLabel, this);
    ButtonStyle::makeDark(m_submit);
    m_submit->setObjectName(QStringLiteral("submitButton"));
    m_submit->setMinimumWidth(110);
    m_submit->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &TemplateTextDialog::reject);
    // The returned task is dropped; submit() guards itself against the dialog being destroyed
    // while it waits.
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    DialogKeys::install(this, m_submit);
    DiscardChangesGuard::install(this);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_submit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(14);
    layout->addWidget(title);
    layout->addWidget(m_scroll);
    layout->addLayout(buttons);

    // renderSaving reads the saving flag from the editor's state on every change the editor
    // reports.
    connect(m_editor, &CubitBase::changed, this, &TemplateTextDialog::renderSaving);
    m_name->setFocus();
}

QWidget* TemplateTextDialog::buildForm(const Options& options)
{
    // Created without a parent; the constructor hands it to DialogFit::install.
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("templateForm"));
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(6);

    QLabel* nameCaption = caption(QStringLiteral("Template Name"), form);
    m_name = new QLineEdit(form);
    m_name->setObjectName(QStringLiteral("templateNameField"));
    m_name->setAccessibleName(QStringLiteral("Template Name"));
    nameCaption->setBuddy(m_name);
    m_nameError = addCheckLabel(form);
    layout->addWidget(nameCaption);
    layout->addWidget(m_name);
    layout->addWidget(m_nameError);
    layout->addSpacing(8);

    m_message = new TemplateMessageEdit(form);
    m_message->setObjectName(QStringLiteral("messageField"));
    m_message->setAccessibleName(QStringLiteral("Message"));

    layout->addWidget(caption(QStringLiteral("Placeholders"), form));
    m_chips = new PlaceholderChips(form);
    // A chosen placeholder goes into the message through TextFieldEdits, and focus returns to the
    // message so typing carries on there.
    connect(m_chips, &PlaceholderChips::placeholderChosen, this, [this](const QString& placeholder) {
        TextFieldEdits::insert(m_message, placeholder);
        m_message->setFocus();
    });
    layout->addWidget(m_chips);
    layout->addSpacing(8);

    // Without formatting, m_toolbar stays nullptr, which formatToolbar() and the tab chain below
    // both rely on.
    if (options.formatting) {
        m_toolbar = new FormatToolbar(form);
        connect(m_toolbar, &FormatToolbar::markerChosen, this, [this](const QString& marker) {
            TextFieldEdits::wrapSelection(m_message, marker);
            m_message->setFocus();
        });
        layout->addWidget(m_toolbar);
        layout->addSpacing(8);
    }

    QLabel* messageCaption = caption(QStringLiteral("Message"), form);
    messageCaption->setBuddy(m_message);
    m_messageError = addCheckLabel(form);
    layout->addWidget(messageCaption);
    layout->addWidget(m_message);
    layout->addWidget(m_messageError);

    // The counter and the encoding line each follow the message on their own; only the counter is
    // kept for lengthCounter().
    if (options.lengthCounter) {
        m_counter = new SmsLengthCounter(form);
        m_counter->follow(m_message);
        layout->addWidget(m_counter);
        auto* encoding = new SmsEncodingLine(form);
        encoding->follow(m_message);
        layout->addWidget(encoding);
    }

    auto* hint = new QLabel(QStringLiteral("Add any field within {{}} to fill it later"), form);
    hint->setObjectName(QStringLiteral("placeholderHint"));
    hint->setTextFormat(Qt::PlainText);
    hint->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 12px; color: @mutedText;")));
    layout->addSpacing(4);
    layout->addWidget(hint);
    // The stretch keeps the fields at the top when the scroll area is taller than the form.
    layout->addStretch();

    // Tab order follows the form from top to bottom.
    QWidget* previous = m_name;
    // chain puts each widget after the previous one: the name, every chip, every format button,
    // then the message. Labels and the hint take no focus.
    const auto chain = [&previous](QWidget* next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (QWidget* chip : m_chips->chips())
        chain(chip);
    if (m_toolbar) {
        for (QWidget* button : m_toolbar->findChildren<QWidget*>(QStringLiteral("formatButton")))
            chain(button);
    }
    chain(m_message);
    return form;
}

QLabel* TemplateTextDialog::addCheckLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("fieldError"));
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(Palette::sheet(QStringLiteral("color: @error; font-size: 12px;")));
    label->hide();
    return label;
}

QPushButton* TemplateTextDialog::cancelButton() const
{
    return m_cancel;
}

QPushButton* TemplateTextDialog::submitButton() const
{
    return m_submit;
}

bool TemplateTextDialog::isSaving() const
{
    return m_editor->state().saving;
}

QString TemplateTextDialog::nameError() const
{
    // isVisibleTo(this) reports whether the label is shown within the dialog, even while the
    // dialog itself is not on screen.
    return m_nameError->isVisibleTo(this) ? m_nameError->text() : QString();
}

QString TemplateTextDialog::messageError() const
{
    return m_messageError->isVisibleTo(this) ? m_messageError->text() : QString();
}

bool TemplateTextDialog::validate()
{
    // Any character counts, spaces included.
    const bool nameMissing = m_name->text().isEmpty();
    // isEmpty is true only when there are no characters, so a message made only of spaces passes.
    const bool messageMissing = m_message->document()->isEmpty();
    markInvalid(m_name, m_nameError, nameMissing);
    markInvalid(m_message, m_messageError, messageMissing);
    // Focus goes to the first empty field, the name before the message.
    if (nameMissing)
        m_name->setFocus();
    else if (messageMissing)
        m_message->setFocus();
    return !nameMissing && !messageMissing;
}

QCoro::Task<> TemplateTextDialog::submit()
{
    // A second click during a save does nothing, and invalid input never reaches the editor.
    if (isSaving() || !validate())
        co_return;
    // The dialog can be destroyed while save() is awaited; the QPointer is then null and the code
    // after the await stops.
    QPointer<TemplateTextDialog> self(this);
    // The draft is read once, before the await, so anything typed during the save is not part of
    // it.
    const TemplateDraft next = draft();
    const ActionResult result = co_await m_editor->save(next);
    if (!self)
        co_return;
    // A result that neither succeeded nor failed leaves the dialog open with no message.
    if (result.succeeded())
        accept();
    else if (result.failed())
        MessageBar::showError(this, QStringLiteral("Error: ") + result.error);
}

void TemplateTextDialog::reject()
{
    // Cancel, Escape and the window's close button all end up here. While saving nothing closes;
    // otherwise DiscardChangesGuard decides whether the dialog may close.
    if (isSaving() || !DiscardChangesGuard::allowsClose(this))
        return;
    QDialog::reject();
}

void TemplateTextDialog::renderSaving()
{
    const bool saving = isSaving();
    m_cancel->setEnabled(!saving);
    // The submit button shows its loading state for as long as the editor reports a save.
    m_submit->setLoading(saving);
}
