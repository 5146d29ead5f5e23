/*
 * Stacks a caption label over a QLineEdit prefilled with the given text. The label is the edit's
 * buddy, so its mnemonic moves focus to the field. With a non-empty prefix, a mouse-transparent
 * label is made a child of the edit. The edit's left text margin widens by the label's width so
 * typed text starts after it. An event filter on the edit re-places that label on every resize.
 */
#include "views/plans/plan_number_field.h"

#include "widgets/palette.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PlanNumberField::PlanNumberField(const QString& label, const QString& text, QWidget* parent,
                                 const QString& prefix)
    : QWidget(parent), m_edit(new QLineEdit(text, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* caption = new QLabel(label, this);
    caption->setTextFormat(Qt::PlainText);
    caption->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 13px; color: @bodyText;")));
    caption->setBuddy(m_edit);
    layout->addWidget(caption);

    m_edit->setAccessibleName(label);
    // This only hints input methods toward numeric entry and rejects no characters;
    // EditPlanDialog's parser decides validity.
    m_edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    layout->addWidget(m_edit);
    if (!prefix.isEmpty()) {
        auto* prefixLabel = new QLabel(prefix, m_edit);
        prefixLabel->setObjectName(QStringLiteral("fieldPrefix"));
        prefixLabel->setTextFormat(Qt::PlainText);
        // Clicks pass through the prefix to the edit underneath.
        prefixLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        prefixLabel->setStyleSheet(
            Palette::sheet(QStringLiteral("color: @mutedText; background: transparent; border: none;")));
        prefixLabel->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        // The margin is the prefix's width: a prefix 20 px wide shifts the typed text 20 px right.
        m_edit->setTextMargins(prefixLabel->sizeHint().width(), 0, 0, 0);
        m_prefix = prefixLabel;
        m_edit->installEventFilter(this);
    }
}

bool PlanNumberField::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed only when there is a prefix, so m_prefix is set whenever this runs.
    if (watched == m_edit && event->type() == QEvent::Resize) {
        // The field's own padding (12 px in the application style) comes before the prefix.
        constexpr int kPadding = 12;
        m_prefix->setGeometry(kPadding, 0, m_prefix->sizeHint().width(), m_edit->height());
    }
    // Returns the base result, so the resize still reaches the edit.
    return QWidget::eventFilter(watched, event);
}

QString PlanNumberField::text() const
{
    return m_edit->text();
}
