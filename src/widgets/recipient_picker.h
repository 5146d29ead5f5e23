#pragma once

#include "models/client.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class ClientSuggestionModel;
class QLabel;
class QLineEdit;
class QListView;
class QToolButton;
class RecipientChip;

// Picks the recipients of an SMS among the clients or as typed numbers: the "Add Recipients" search field
// with its suggestions, and the chips of the selected recipients. A typed number is added by the
// "Add Number" button (only for a valid phone number) or by Enter in the field (any non-blank text, as
// trimmed). Numbers are unique; adding one again shows "<number> already added".
class RecipientPicker : public QWidget
{
    Q_OBJECT
public:
    explicit RecipientPicker(QWidget* parent);

    // The clients to suggest, in the service's order.
    void setClients(QList<Client> clients);

    // The selected numbers in the order they were added, and their display names (a client's name, or
    // "New" for a typed number).
    QStringList numbers() const { return m_numbers; }
    QString displayName(const QString& number) const { return m_names.value(number); }
    std::optional<QString> firstDisplayName() const;

    QLineEdit* searchField() const { return m_search; }
    QToolButton* addNumberButton() const { return m_addNumber; }
    QToolButton* clearButton() const { return m_clear; }
    QListView* suggestions() const { return m_list; }
    QList<RecipientChip*> chips() const { return m_chips; }
    bool suggestionsShown() const { return m_suggestionsVisible; }

    // The picker's actions, as the user triggers them.
    void addTypedNumber();
    void pickClient(int row);
    void removeRecipient(const QString& number);
    // No recipients any more and an empty search (after a successful send).
    void clear();

signals:
    void recipientsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSearchField();
    void onSearchEdited(const QString& text);
    void clearSearch();
    void setSuggestionsVisible(bool visible);
    void updateButtons();
    void updateSuggestions();
    // False (and the "already added" message) when the number is a recipient already.
    bool add(const QString& number, const QString& displayName);
    void rebuildChips();

    ClientSuggestionModel* m_model;
    QLineEdit* m_search = nullptr;
    QToolButton* m_addNumber = nullptr;
    QToolButton* m_clear = nullptr;
    QListView* m_list = nullptr;
    QLabel* m_heading = nullptr;
    QWidget* m_chipArea = nullptr;
    QList<RecipientChip*> m_chips;
    bool m_suggestionsVisible = false;
    QStringList m_numbers;
    QHash<QString, QString> m_names;
};
