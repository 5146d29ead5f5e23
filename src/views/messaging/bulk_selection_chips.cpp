/*
 * Redraws the selected numbers as RecipientChip widgets each time render is called, along with the
 * summary line and an overflow count. Every render deletes all chips and builds new ones from the
 * selection's ordered numbers. Each chip's removeRequested is forwarded, queued, as the widget's
 * own signal, and the owner updates the selection and calls render again. Keyboard focus inside
 * the chip area is carried over to the first new chip, or to the fallback widget when no chip is
 * left.
 */
#include "views/messaging/bulk_selection_chips.h"

#include "views/messaging/bulk_selection.h"
#include "widgets/flow_layout.h"
#include "widgets/palette.h"
#include "widgets/recipient_chip.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

BulkSelectionChips::BulkSelectionChips(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("selectedSummary"));
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setStyleSheet(
        Palette::sheet(QStringLiteral("font-size: 14px; font-weight: bold; color: @text;")));
    layout->addWidget(m_summary);
    m_chipArea = new QWidget(this);
    m_chipArea->setObjectName(QStringLiteral("bulkChips"));
    new FlowLayout(m_chipArea, 8);
    layout->addWidget(m_chipArea);
    m_more = new QLabel(this);
    m_more->setTextFormat(Qt::PlainText);
    m_more->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 13px; color: @mutedText;")));
    layout->addWidget(m_more);
    setVisible(false);
}

void BulkSelectionChips::render(const BulkSelection& selection)
{
    // Checked before the chips are deleted, since deleting the focused chip moves the focus
    // elsewhere.
    const bool focusInChips = m_chipArea->isAncestorOf(QApplication::focusWidget());
    for (RecipientChip* chip : std::as_const(m_chips))
        delete chip;
    m_chips.clear();
    const QStringList& numbers = selection.numbers();
    // For example, 130 selected numbers give 100 chips and "and 30 more".
    const qsizetype shown = qMin<qsizetype>(numbers.size(), kMaxChips);
    for (qsizetype i = 0; i < shown; ++i) {
        auto* chip = new RecipientChip(numbers.at(i), selection.nameOf(numbers.at(i)), m_chipArea);
        // Queued: the chip that was pressed is deleted by the next render.
        connect(chip, &RecipientChip::removeRequested, this, &BulkSelectionChips::removeRequested,
                Qt::QueuedConnection);
        m_chipArea->layout()->addWidget(chip);
        chip->show();
        m_chips.append(chip);
    }
    m_summary->setText(selection.summary());
    const qsizetype rest = numbers.size() - shown;
    m_more->setText(QStringLiteral("and %1 more").arg(rest));
    m_more->setVisible(rest > 0);
    // Hidden as a whole when nothing is selected; the "more" line is shown only when some numbers
    // have no chip.
    setVisible(!selection.isEmpty());
    if (!focusInChips)
        return;
    // Focus goes to the first chip's remove button, so repeated keyboard removals keep working.
    // When the last number went, it goes to the fallback widget if one is set.
    if (!m_chips.isEmpty())
        m_chips.first()->removeButton()->setFocus();
    else if (m_fallbackFocus)
        m_fallbackFocus->setFocus();
}
