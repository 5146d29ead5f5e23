#pragma once

#include <QWidget>

class BulkSelection;
class QLabel;
class RecipientChip;

// Under the bulk tab's search: "Selected: n recipient(s)" in bold and one chip per selected number, in
// selection order, labelled with the first client's name and the number, whose cross removes the number.
// Hidden while nothing is selected. Chips are widgets, so at most kMaxChips are made; a line counts the
// rest.
class BulkSelectionChips : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxChips = 100;

    explicit BulkSelectionChips(QWidget* parent);

    void render(const BulkSelection& selection);
    // Where the focus goes when the chip that had it disappears with the last number.
    void setFallbackFocus(QWidget* widget) { m_fallbackFocus = widget; }
    QLabel* summary() const { return m_summary; }
    QList<RecipientChip*> chips() const { return m_chips; }

signals:
    void removeRequested(const QString& number);

private:
    QLabel* m_summary;
    QWidget* m_chipArea;
    QLabel* m_more;
    QWidget* m_fallbackFocus = nullptr;
    QList<RecipientChip*> m_chips;
};
