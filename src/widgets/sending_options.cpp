/*
 * Builds the collapsible "Sending options" section and turns its controls into job settings. Every
 * toggle of the section, "Personalise" or "Pace" runs updateShown, which shows, hides and enables
 * the dependent controls. makesJob, settings and pacing read the controls when the dialog sends,
 * and preview renders a sample of the personalised texts through SendJobBuilder.
 */
#include "widgets/sending_options.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The preview lists at most 3 recipients, each text cut to 200 characters.
constexpr int kPreviewCount = 3;
constexpr qsizetype kPreviewChars = 200;
} // namespace

SendingOptions::SendingOptions(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sendingOptions"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toggle = new QToolButton(this);
    m_toggle->setText(tr("Sending options"));
    m_toggle->setAccessibleName(tr("Sending options"));
    m_toggle->setCheckable(true);
    m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toggle->setArrowType(Qt::RightArrow);
    m_toggle->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(m_toggle);

    m_body = new QWidget(this);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(16, 0, 0, 0);
    m_personalise = new QCheckBox(tr("Personalise for each recipient"), m_body);
    m_personalise->setAccessibleName(m_personalise->text());
    body->addWidget(m_personalise);
    auto* form = new QFormLayout;
    m_fallback = new QLineEdit(m_body);
    m_fallback->setPlaceholderText(tr("empty"));
    m_fallback->setAccessibleName(tr("Text for a missing value"));
    form->addRow(tr("Text for a missing value"), m_fallback);
    body->addLayout(form);
    m_preview = new QLabel(m_body);
    m_preview->setTextFormat(Qt::PlainText);
    m_preview->setWordWrap(true);
    m_preview->setObjectName(QStringLiteral("sendingPreview"));
    body->addWidget(m_preview);

    m_pace = new QCheckBox(tr("Pace sending"), m_body);
    m_pace->setAccessibleName(m_pace->text());
    body->addWidget(m_pace);
    auto* paceForm = new QFormLayout;
    m_batch = new QSpinBox(m_body);
    // Batch size runs from 1 to 1000 with a default of 20; the pause runs from 0 to 3600 seconds
    // with a default of 30.
    m_batch->setRange(1, 1000);
    m_batch->setValue(20);
    m_batch->setAccessibleName(tr("Batch size"));
    paceForm->addRow(tr("Batch size"), m_batch);
    m_pause = new QSpinBox(m_body);
    m_pause->setRange(0, 3600);
    m_pause->setValue(30);
    m_pause->setAccessibleName(tr("Pause between batches (seconds)"));
    paceForm->addRow(tr("Pause between batches (seconds)"), m_pause);
    // The spin boxes' own text fields carry their names too.
    for (QSpinBox* box : {m_batch, m_pause})
        if (auto* edit = box->findChild<QLineEdit*>())
            edit->setAccessibleName(box->accessibleName());
    m_spread = new QCheckBox(tr("Spread over enabled devices"), m_body);
    m_spread->setAccessibleName(m_spread->text());
    paceForm->addRow(m_spread);
    body->addLayout(paceForm);
    layout->addWidget(m_body);

    // All three toggles share one handler that recomputes every dependent state, so no order of
    // clicks can leave the controls out of step.
    connect(m_toggle, &QToolButton::toggled, this, &SendingOptions::updateShown);
    connect(m_personalise, &QCheckBox::toggled, this, &SendingOptions::updateShown);
    connect(m_pace, &QCheckBox::toggled, this, &SendingOptions::updateShown);
    // The initial call applies the unchecked state: the body is hidden and the dependent controls
    // are disabled.
    updateShown();
}

void SendingOptions::updateShown()
{
    const bool open = m_toggle->isChecked();
    m_toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    m_body->setVisible(open);
    m_fallback->setEnabled(m_personalise->isChecked());
    // The preview label is visible only while personalising; preview clears it whenever
    // personalising is off.
    m_preview->setVisible(m_personalise->isChecked());
    m_batch->setEnabled(m_pace->isChecked());
    m_pause->setEnabled(m_pace->isChecked());
    m_spread->setEnabled(m_pace->isChecked());
}

bool SendingOptions::makesJob() const
{
    // Options left on inside a closed section do not count: with the section closed the send stays
    // a single request.
    return m_toggle->isChecked() && (m_personalise->isChecked() || m_pace->isChecked());
}

SendJobBuilder::Settings SendingOptions::settings(const QList<qint64>& devices) const
{
    SendJobBuilder::Settings s;
    s.personalise = m_personalise->isChecked();
    s.fallback = m_fallback->text();
    s.devices = devices;
    // Spreading takes effect only when pacing is on, even if its box stays checked.
    s.spread = m_pace->isChecked() && m_spread->isChecked();
    return s;
}

SendJobPacing SendingOptions::pacing() const
{
    SendJobPacing pacing;
    if (m_pace->isChecked()) {
        pacing.batchSize = m_batch->value();
        // Seconds become milliseconds, so the default 30 gives 30000.
        pacing.pauseMs = m_pause->value() * 1000;
    } else {
        // Not paced: one request per distinct text, batches as large as the service takes.
        pacing.batchSize = 1000;
        pacing.pauseMs = 0;
    }
    return pacing;
}

void SendingOptions::preview(const QString& text, const QList<SendJobBuilder::Addressee>& addressees)
{
    if (!m_personalise->isChecked()) {
        m_preview->clear();
        return;
    }
    // The preview builds the recipients with the single device id 0, not the dialog's devices.
    const QList<SendJobRecipient> recipients = SendJobBuilder::build(text, addressees, settings({0}));
    QStringList lines;
    qsizetype missing = 0;
    // Every recipient counts toward the missing total, but only the first three get a line. With 5
    // recipients, 2 of them missing a value, the label shows 3 text lines, "2 recipient(s) missing
    // a value" and the parts total.
    for (qsizetype i = 0; i < recipients.size(); ++i) {
        const SendJobRecipient& r = recipients.at(i);
        if (r.missingValue)
            ++missing;
        if (i < kPreviewCount)
            lines.append((r.missingValue ? tr("⚠ missing value — ") : QString()) + r.number +
                         QStringLiteral(": ") + r.text.left(kPreviewChars));
    }
    if (missing)
        lines.append(tr("%n recipient(s) missing a value", nullptr, int(missing)));
    lines.append(tr("%n SMS part(s) in all", nullptr, int(SendJobBuilder::totalParts(recipients))));
    m_preview->setText(lines.join(QLatin1Char('\n')));
}
