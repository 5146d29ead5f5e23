/*
 * Combines a search field carrying a search icon and hidden "Add Number" and "Clear" buttons, a
 * suggestion list backed by ClientSuggestionModel, and a flow of RecipientChip widgets. Typing
 * sets the model's query and re-evaluates which buttons and suggestions show. Picking a suggestion
 * or adding a typed number goes through add(), which keeps m_numbers (order) and m_names (number
 * to display name) in step and rebuilds every chip. Event filters on the field and the list handle
 * clicks and Enter. Before a widget holding the focus hides or is deleted, the focus moves to the
 * search field or to a chip.
 */
#include "widgets/recipient_picker.h"

#include "core/phone_number.h"
#include "widgets/client_suggestion_model.h"
#include "widgets/dialog_style.h"
#include "widgets/flow_layout.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/recipient_chip.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Taller suggestion lists scroll within these 200 px.
constexpr int kSuggestionsMaxHeight = 200;

// Buttons start hidden; updateButtons() decides when they show.
QToolButton* fieldButton(const QString& icon, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(Icons::icon(icon, Palette::kBodyText));
    button->setIconSize(QSize(18, 18));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setVisible(false);
    return button;
}
} // namespace

RecipientPicker::RecipientPicker(QWidget* parent) : QWidget(parent), m_model(new ClientSuggestionModel(this))
{
    setObjectName(QStringLiteral("recipientPicker"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    QWidget* search = buildSearchField();
    layout->addWidget(DialogStyle::fieldLabel(QStringLiteral("Add Recipients"), this, search));
    layout->addWidget(search);

    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("recipientSuggestions"));
    m_list->setAccessibleName(QStringLiteral("Suggested clients"));
    m_list->setModel(m_model);
    m_list->setUniformItemSizes(true);
    m_list->setMaximumHeight(kSuggestionsMaxHeight);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setStyleSheet(Palette::sheet(
        QStringLiteral("QListView { border: 1px solid @border; border-radius: 8px; background: white; } "
                       "QListView::item { padding: 6px 10px; color: @text; } QListView::item:hover { "
                       "background: @lightBlue; }")));
    // Lets eventFilter() take Enter on the list.
    m_list->installEventFilter(this);
    m_list->setVisible(false);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) { pickClient(index.row()); });
    layout->addWidget(m_list);

    m_heading = DialogStyle::fieldLabel(QStringLiteral("Selected Recipients:"), this);
    m_heading->setObjectName(QStringLiteral("selectedRecipientsHeading"));
    m_heading->setVisible(false);
    layout->addWidget(m_heading);
    m_chipArea = new QWidget(this);
    m_chipArea->setObjectName(QStringLiteral("recipientChips"));
    // The layout installs itself on m_chipArea; rebuildChips() reaches it through
    // m_chipArea->layout().
    new FlowLayout(m_chipArea, 8);
    m_chipArea->setVisible(false);
    layout->addWidget(m_chipArea);
}

QWidget* RecipientPicker::buildSearchField()
{
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("recipientSearchField"));
    m_search->setPlaceholderText(QStringLiteral("Search clients or enter phone number"));
    m_search->setAccessibleName(QStringLiteral("Add Recipients"));
    m_search->setAccessibleDescription(QStringLiteral("Search clients or enter phone number"));
    m_search->setMinimumHeight(40);
    // Keeps typed text clear of the icon on the left and the two buttons laid over the field on
    // the right.
    m_search->setTextMargins(28, 0, 60, 0);
    // A layout on the line edit itself places the icon and buttons inside the field.
    auto* inner = new QHBoxLayout(m_search);
    inner->setContentsMargins(8, 0, 6, 0);
    inner->setSpacing(0);
    auto* icon = new QLabel(m_search);
    icon->setPixmap(Icons::pixmap(QStringLiteral("search"), Palette::kHintGrey, 18));
    inner->addWidget(icon);
    inner->addStretch();
    m_addNumber = fieldButton(QStringLiteral("add"), QStringLiteral("Add Number"), m_search);
    m_addNumber->setObjectName(QStringLiteral("addNumberButton"));
    connect(m_addNumber, &QToolButton::clicked, this, &RecipientPicker::addTypedNumber);
    inner->addWidget(m_addNumber);
    m_clear = fieldButton(QStringLiteral("close"), QStringLiteral("Clear"), m_search);
    m_clear->setObjectName(QStringLiteral("clearSearchButton"));
    connect(m_clear, &QToolButton::clicked, this, &RecipientPicker::clearSearch);
    inner->addWidget(m_clear);
    // Lets eventFilter() see clicks and Enter in the field.
    m_search->installEventFilter(this);
    connect(m_search, &QLineEdit::textChanged, this, &RecipientPicker::onSearchEdited);
    return m_search;
}

void RecipientPicker::setClients(QList<Client> clients)
{
    // A new client list can change the row count, so visibility is re-evaluated.
    m_model->setClients(std::move(clients));
    updateSuggestions();
}

std::optional<QString> RecipientPicker::firstDisplayName() const
{
    if (m_numbers.isEmpty())
        return std::nullopt;
    // Every number in m_numbers has an entry in m_names, since add() inserts both.
    return m_names.value(m_numbers.first());
}

bool RecipientPicker::eventFilter(QObject* watched, QEvent* event)
{
    // A click asks for suggestions even with empty text; they show only if the model has rows for
    // the current query.
    if (watched == m_search && event->type() == QEvent::MouseButtonPress) {
        setSuggestionsVisible(true);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter adds here (or picks the current suggestion); it never reaches the dialog's buttons.
            if (watched == m_search) {
                // Enter adds any non-blank trimmed text, even when the Add Number button is hidden
                // because the text is not a phone number.
                addTypedNumber();
                return true;
            }
            if (watched == m_list) {
                // Enter with no current row is still consumed.
                if (m_list->currentIndex().isValid())
                    pickClient(m_list->currentIndex().row());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RecipientPicker::onSearchEdited(const QString& text)
{
    m_model->setQuery(text);
    // Non-empty text opens the suggestions; erasing all of it closes them.
    m_suggestionsVisible = !text.isEmpty();
    updateButtons();
    updateSuggestions();
}

void RecipientPicker::clearSearch()
{
    // The buttons hide once the text is empty, so focus on them or the field is put on the field
    // first.
    if (m_search->hasFocus() || m_clear->hasFocus() || m_addNumber->hasFocus())
        m_search->setFocus();
    // Clearing emits textChanged only if there was text, so the suggestions are also hidden
    // explicitly below.
    m_search->clear();
    setSuggestionsVisible(false);
}

void RecipientPicker::setSuggestionsVisible(bool visible)
{
    m_suggestionsVisible = visible;
    updateSuggestions();
}

void RecipientPicker::updateButtons()
{
    const QString text = m_search->text();
    // Both buttons are about to hide, so the field takes the focus first.
    if (text.isEmpty() && (m_clear->hasFocus() || m_addNumber->hasFocus()))
        m_search->setFocus(); // never leave focus on a button that hides
    // The check uses the untrimmed text.
    m_addNumber->setVisible(!text.isEmpty() && isPhoneNumber(text));
    // Covers a button that hid because the text stopped being a phone number.
    if (!m_addNumber->isVisible() && m_addNumber->hasFocus())
        m_search->setFocus();
    m_clear->setVisible(!text.isEmpty());
}

void RecipientPicker::updateSuggestions()
{
    // Suggestions asked for but with no matching rows keep the list hidden.
    const bool show = m_suggestionsVisible && m_model->rowCount() > 0;
    if (!show && m_list->hasFocus())
        m_search->setFocus();
    m_list->setVisible(show);
}

void RecipientPicker::addTypedNumber()
{
    // "  0412 " gives "0412"; blank or whitespace-only text adds nothing.
    const QString number = m_search->text().trimmed();
    if (number.isEmpty())
        return;
    // Typed numbers get the display name "New".
    if (!add(number, QStringLiteral("New")))
        return; // the text stays for correcting
    clearSearch();
}

void RecipientPicker::pickClient(int row)
{
    // Rows outside the model, such as from a stale index, are ignored.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const Client client = m_model->clientAt(row);
    // The search is cleared even when the number was already a recipient.
    add(client.mobile, client.name);
    clearSearch();
}

bool RecipientPicker::add(const QString& number, const QString& displayName)
{
    // Duplicates are matched as exact strings.
    if (m_names.contains(number)) {
        // Shown over this picker's window, replacing any message there.
        MessageBar::show(this, number + QStringLiteral(" already added"));
        return false;
    }
    // The number goes to the end of the list, so chips keep the order of adding.
    m_numbers.append(number);
    m_names.insert(number, displayName);
    rebuildChips();
    emit recipientsChanged();
    return true;
}

void RecipientPicker::removeRecipient(const QString& number)
{
    // remove() returns 0 for a number that is not a recipient, and then nothing changes and no
    // signal is sent.
    if (!m_names.remove(number))
        return;
    m_numbers.removeOne(number);
    rebuildChips();
    emit recipientsChanged();
}

void RecipientPicker::clear()
{
    // The search is cleared even when there are no recipients, and then no signal is sent.
    m_search->clear();
    setSuggestionsVisible(false);
    if (m_numbers.isEmpty())
        return;
    m_numbers.clear();
    m_names.clear();
    rebuildChips();
    emit recipientsChanged();
}

void RecipientPicker::rebuildChips()
{
    // Read before the chips are deleted, since deleting them can move the focus away.
    const bool focusInChips = m_chipArea->isAncestorOf(QApplication::focusWidget());
    // Every chip is recreated on any change, in the order of m_numbers.
    for (RecipientChip* chip : std::as_const(m_chips))
        delete chip;
    m_chips.clear();
    for (const QString& number : std::as_const(m_numbers)) {
        auto* chip = new RecipientChip(number, m_names.value(number), m_chipArea);
        // Queued because the chip emitting this signal is deleted by rebuildChips() during
        // removal; deferring keeps that delete out of the chip's own click handling.
        connect(chip, &RecipientChip::removeRequested, this, &RecipientPicker::removeRecipient,
                Qt::QueuedConnection);
        m_chipArea->layout()->addWidget(chip);
        // The chip area may already be visible, so each new child is shown explicitly.
        chip->show();
        m_chips.append(chip);
    }
    const bool any = !m_numbers.isEmpty();
    m_heading->setVisible(any);
    m_chipArea->setVisible(any);
    // Focus that was on a deleted chip goes to the first chip's cross, or to the search field when
    // none remain.
    if (focusInChips)
        (m_chips.isEmpty() ? static_cast<QWidget*>(m_search) : m_chips.first()->removeButton())->setFocus();
}
