/*
 * Ties a SegmentsCubit to a drop-down and three buttons. render rebuilds the drop-down from the
 * cubit's state on every change. Picking an entry applies that segment and pushes its rule into
 * the ClientFinderCubit. The buttons open a NameDialog or ConfirmDeleteDialog, and accepting it
 * calls save, rename or remove on the cubit, with the outcome shown in the message bar. The chosen
 * segment is always read from the cubit's applied name, never from the box.
 */
#include "views/clients/segment_picker.h"

#include "blocs/clients/client_finder_cubit.h"
#include "blocs/clients/segments_cubit.h"
#include "views/clients/name_dialog.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/field_combo_box.h"
#include "widgets/message_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
QPushButton* smallButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFixedHeight(36);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    // With autoDefault off, Enter pressed elsewhere in a surrounding dialog does not click these
    // buttons.
    button->setAutoDefault(false);
    return button;
}

void report(QWidget* anchor, const ActionResult& result, const QString& success)
{
    // There are three outcomes: success shows the given text, failure shows the error, and a
    // result that is neither shows nothing.
    if (result.succeeded())
        MessageBar::show(anchor, success, MessageBar::Kind::Success);
    else if (result.failed())
        MessageBar::showError(anchor, result.error);
}
} // namespace

SegmentPicker::SegmentPicker(SegmentsCubit& segments, ClientFinderCubit& finder, QWidget* parent)
    : QWidget(parent), m_segments(segments), m_finder(finder), m_box(new FieldComboBox(this)),
      m_save(smallButton(QStringLiteral("Save segment"), QStringLiteral("saveSegmentButton"), this)),
      m_rename(smallButton(QStringLiteral("Rename"), QStringLiteral("renameSegmentButton"), this)),
      m_delete(smallButton(QStringLiteral("Delete"), QStringLiteral("deleteSegmentButton"), this))
{
    setObjectName(QStringLiteral("segmentPicker"));
    m_rename->setAccessibleDescription(QStringLiteral("Renames the chosen segment"));
    m_delete->setAccessibleDescription(QStringLiteral("Deletes the chosen segment"));
    auto* label = new QLabel(QStringLiteral("Segment"), this);
    label->setBuddy(m_box);
    m_box->setObjectName(QStringLiteral("segmentBox"));
    m_box->setAccessibleName(QStringLiteral("Segment"));
    m_box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_box->setMinimumContentsLength(6);
    m_box->setMaximumWidth(200);
    m_box->setFixedHeight(36);
    // activated fires only when the user picks an entry, not when render sets the current index,
    // so rebuilding the list never reapplies a segment.
    connect(m_box, &QComboBox::activated, this, &SegmentPicker::choose);
    connect(m_save, &QPushButton::clicked, this, &SegmentPicker::showSaveDialog);
    connect(m_rename, &QPushButton::clicked, this, &SegmentPicker::showRenameDialog);
    connect(m_delete, &QPushButton::clicked, this, &SegmentPicker::confirmDelete);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(label);
    layout->addWidget(m_box);
    layout->addWidget(m_save);
    layout->addWidget(m_rename);
    layout->addWidget(m_delete);

    connect(&m_segments, &CubitBase::changed, this, &SegmentPicker::render);
    render();
}

QString SegmentPicker::chosen() const
{
    return m_segments.state().applied;
}

void SegmentPicker::render()
{
    const SegmentsState& state = m_segments.state();
    // Clearing and refilling the box emits currentIndexChanged several times; the blocker silences
    // the box until render returns.
    const QSignalBlocker blocker(m_box);
    m_box->clear();
    // Index 0 is always "No segment", so segment i of state.segments sits at index i + 1, and
    // choose treats index 0 as "none".
    m_box->addItem(QStringLiteral("No segment"));
    for (const ClientSegment& segment : state.segments)
        m_box->addItem(segment.name);
    // An applied name missing from the list makes findText return -1, which falls back to index 0.
    // For example, applied "VIP" with segments ["Gold"] gives at = -1 and shows "No segment".
    const int at = state.applied.isEmpty() ? 0 : m_box->findText(state.applied, Qt::MatchExactly);
    m_box->setCurrentIndex(at < 0 ? 0 : at);
    // Shown only while a segment is chosen.
    m_rename->setVisible(!state.applied.isEmpty());
    m_delete->setVisible(!state.applied.isEmpty());
}

void SegmentPicker::choose(int index)
{
    // Covers both "No segment" (0) and -1, which means no item.
    if (index <= 0) {
        m_segments.clearApplied();
        return;
    }
    // The segment is applied by its shown name. When apply yields no rule, the finder's filter is
    // left as it was.
    if (const std::optional<ClientFilter> rule = m_segments.apply(m_box->itemText(index)))
        m_finder.setFilter(*rule);
}

void SegmentPicker::showSaveDialog()
{
    // The field is prefilled with the chosen segment's name, or left empty when none is chosen.
    auto* dialog = new NameDialog(QStringLiteral("Save Segment"), QStringLiteral("Segment name"),
                                  QStringLiteral("Save"), chosen(), SegmentsCubit::kMaxNameLength, this);
    // The dialog is still alive when accepted is emitted, so the handler can read its name before
    // the dialog is freed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const QString name = dialog->name();
        // Stores the finder's current filter, which is the search on screen at the moment of
        // saving, under the typed name.
        report(this, m_segments.save(name, m_finder.state().filter), QStringLiteral("Segment saved"));
    });
    dialog->open();
}

void SegmentPicker::showRenameDialog()
{
    // from is captured by value, so the rename targets the segment chosen when the dialog opened,
    // even if the applied segment changes while it is open.
    const QString from = chosen();
    if (from.isEmpty())
        return;
    auto* dialog = new NameDialog(QStringLiteral("Rename Segment"), QStringLiteral("Segment name"),
                                  QStringLiteral("Rename"), from, SegmentsCubit::kMaxNameLength, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog, from] {
        report(this, m_segments.rename(from, dialog->name()), QStringLiteral("Segment renamed"));
    });
    dialog->open();
}

void SegmentPicker::confirmDelete()
{
    // Captured by value for the same reason: the segment removed is the one named in the question.
    const QString name = chosen();
    if (name.isEmpty())
        return;
    auto* dialog = new ConfirmDeleteDialog(QStringLiteral("Delete Segment"),
                                           ConfirmDeleteDialog::quotedQuestion(name), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this,
            [this, name] { report(this, m_segments.remove(name), QStringLiteral("Segment deleted")); });
    dialog->open();
}
