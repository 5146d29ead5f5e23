#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

class QLineEdit;

// The fields of a template's placeholders, one labelled line each, in order of first appearance, as every
// template selector shows them: "client_name" starts as the client's name ("customer" when none),
// "business_name" as the signed-in user's name, any other empty.
class PlaceholderFields : public QWidget
{
    Q_OBJECT
public:
    PlaceholderFields(const QStringList& names, const std::optional<QString>& clientName,
                      const std::optional<QString>& businessName, QWidget* parent);

    QStringList names() const { return m_names; }
    // What each field holds, parallel to names().
    QStringList values() const;
    QLineEdit* field(const QString& name) const;
    // Puts the fields in the Tab order right after previous.
    void followInTabOrder(QWidget* previous);
    // Deletes fields, if any, and sets it to none; the focus goes to focusTarget if it was in a field.
    static void remove(PlaceholderFields*& fields, QWidget* focusTarget);

signals:
    // A field's text changed.
    void edited();

private:
    QStringList m_names;
    QList<QLineEdit*> m_fields; // parallel to m_names
};
