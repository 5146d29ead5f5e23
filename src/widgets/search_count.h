#pragma once

#include <QString>

class QLabel;
class QLineEdit;

// A screen's search field with its "n of m" count: Escape in the field clears a search (and goes no further);
// the count is shown, and said to a screen reader from the field being typed in (its description: the count,
// then what the field is and its key).
namespace SearchCount {
void clearOnEscape(QLineEdit* field);
void show(QLabel* label, QLineEdit* field, const QString& count);
} // namespace SearchCount
